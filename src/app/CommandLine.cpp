/*
 * Turns the argument vector into a CommandLine whose defaults are overwritten by the options
 * given, and holds the help text that goes with it. Parsing is one pass from left to right, in
 * which an option that takes a value also consumes the argument after it. A problem neither throws
 * nor stops the pass: it leaves a message in the error field, so a caller has to look there before
 * using the other fields, which may be partly filled. Rules that tie options together are checked
 * after the pass, so their order on the line does not matter.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

namespace parkade {

namespace {
// Succeeds only when the whole text is a number that fits an int: "12x" stops at the x and is
// refused, as is an empty text. Since out may already hold 12 by then, callers parse into a local.
bool ToInt(std::string_view s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}
}  // namespace

CommandLine ParseCommandLine(int argc, char** argv) {
  CommandLine cl;
  // The first message wins. With "--fps" as the last argument, value() reports the missing value
  // and the range message number() then adds for the empty text is dropped.
  auto fail = [&](std::string msg) {
    if (cl.error.empty()) cl.error = std::move(msg);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    auto value = [&]() -> std::string_view {
      if (i + 1 >= argc) {
        fail(std::string(a) + " needs a value");
        return {};
      }
      // Moves the outer loop's index too, so the value is not read again as an option.
      return argv[++i];
    };
    auto number = [&](int& out, int min, int max) {
      const std::string_view v = value();
      int n = 0;
      if (!ToInt(v, n) || n < min || n > max)
        fail(std::string(a) + " takes a whole number from " + std::to_string(min) + " to " +
             std::to_string(max) + ", not \"" + std::string(v) + "\"");
      else
        out = n;
    };
    auto optNumber = [&](std::optional<int>& out, int min, int max) {
      int n = 0;
      number(n, min, max);
      // After a failure n is still 0, which is a valid mode, so the optional is left empty
      // instead.
      if (cl.error.empty()) out = n;
    };
    if (a == "--headless") cl.headless = true;
    else if (a == "--script") cl.script = std::string(value());
    else if (a == "--data-dir") {
      // An empty name would fall back to the player's own profile: never what was meant.
      const std::string_view v = value();
      if (v.empty()) fail("--data-dir needs a folder name, not an empty one");
      cl.dataDir = std::string(v);
    }
    else if (a == "--fps") number(cl.fps, 1, 1000);
    else if (a == "--seed") {
      int s = 0;
      number(s, 0, 2147483647);
      cl.seed = static_cast<unsigned>(s);
    } else if (a == "--width") {
      number(cl.width, 320, 7680);
      cl.sizeGiven = true;
    } else if (a == "--height") {
      number(cl.height, 240, 4320);
      cl.sizeGiven = true;
    } else if (a == "--fullscreen") cl.fullscreen = true;
    else if (a == "--render-scale") {
      const std::string_view v = value();
      int percent = 0;
      if (v == "auto") cl.autoRenderScale = true;
      else if (ToInt(v, percent) && percent >= 50 && percent <= 100) cl.renderScale = static_cast<float>(percent) / 100.0f;
      else fail("--render-scale takes a percentage from 50 to 100 or \"auto\", not \"" + std::string(v) + "\"");
    }
    else if (a == "--mode") optNumber(cl.mode, 0, 3);
    else if (a == "--level") optNumber(cl.level, 1, 50);
    else if (a == "--car") optNumber(cl.car, 1, 10);
    else if (a == "--timing") cl.timing = true;
    else if (a == "--help" || a == "-h") cl.help = true;
    else fail("unknown option \"" + std::string(a) + "\" (try --help)");
  }
  if (!cl.script.empty() && !cl.headless) fail("--script needs --headless");
  // Tests whether a mode was given, not its value, so "--mode 0 --level 3" passes.
  if ((cl.level || cl.car) && !cl.mode) fail("--level and --car go with --mode");
  return cl;
}

std::string CommandLineHelp() {
  return "usage: parkade [options]\n"
         "  --headless            run without a window (for scripts and tests)\n"
         "  --script FILE|-       play a script of commands (with --headless)\n"
         "  --data-dir DIR        where progress is stored (default $XDG_DATA_HOME/parkade,\n"
         "                        else ~/.local/share/parkade)\n"
         "  --fps N               frames per second of the headless clock (default 60)\n"
         "  --seed N              seed of the game's random numbers\n"
         "  --width W --height H  window size (default 1280x720); with --headless the\n"
         "                        screen's size (default 1920x1080)\n"
         "  --fullscreen          start in fullscreen (F11 toggles)\n"
         "  --render-scale P|auto draw the 3D scene at P percent (50-100) of the window's\n"
         "                        resolution, or lower it by itself while frames run late\n"
         "  --mode M --level N --car C\n"
         "                        go straight to parking mode M (0-3), level N (1-50), car C (1-10)\n"
         "  --timing              print how long the start-up took, stage by stage, on stderr\n";
}

}  // namespace parkade
