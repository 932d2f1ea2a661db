// Headless scripts played by the game program itself: a level the autopilot completes, a
// level failed by driving into obstacles, a failed level skipped with a rewarded video, the
// driving feel of the first metres (speed cap, brake to reverse, reset), the intro skip, one
// touch being one hit and the pacing of interstitials; the first city level played from the
// menu; the menus and end panels by keys alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "GamePlayFixture.h"

namespace parkade::test {
namespace {

// The first parking level with car 1, as the menu hands it over.
constexpr const char* kLevel1Car1 = "--mode 0 --level 1 --car 1";

struct ScriptRun {
  int code = -1;
  std::string out;
};

// The `count` lines a script printed just before its closing "N passed, M failed".
std::vector<std::string> PrintedBeforeTally(const std::string& out, std::size_t count) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  if (lines.size() < count + 1) return lines;
  return {lines.end() - static_cast<std::ptrdiff_t>(count) - 1, lines.end() - 1};
}

// `fixtureLevels`: the parking scripts drive the hand-made fixture levels, whose things stand
// where they expect.
ScriptRun Play(const std::string& script, const std::string& handOff, bool fixtureLevels = true) {
  const std::string name = std::filesystem::path(script).filename().string();
  const std::string dir = ::testing::TempDir() + "parking-script-" + name + "-" + std::to_string(getpid());
  // A script by its name among the test scripts, or by its full path.
  const std::string path =
      script.front() == '/' ? script : std::string(PARKADE_SOURCE_DIR) + "/tests/content/scripts/" + script;
  std::filesystem::remove_all(dir);
  const std::string env = fixtureLevels ? "PARKADE_ASSETS_DIR=" + FixtureLevels::Dir() + " " : "";
  const std::string cmd = env + std::string(PARKADE_BINARY) + " --headless " + handOff + " --data-dir " + dir +
                          " --script " + path + " 2>&1";
  ScriptRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf;
  while (fgets(buf.data(), buf.size(), p)) r.out += buf.data();
  r.code = pclose(p);
  return r;
}

// The top view, opened by its button and closed by its key, shows from overhead and leaves
// the drive alone: the same script without the lines that touch the view (its two presses
// replaced by the two frames they take) ends with the car on the very same spot.
TEST(ParkingScripts, TheTopViewSwitchesTheViewAndBackWithoutChangingTheDrive) {
  const std::string source = std::string(PARKADE_SOURCE_DIR) + "/tests/content/scripts/top_view.script";
  std::ifstream in(source);
  std::ofstream plain(::testing::TempDir() + "top_view_plain.script");
  for (std::string line; std::getline(in, line);) {
    if (line.find("BackCamera") != std::string::npos) continue;
    const bool press = line.find("TopView_fun") != std::string::npos || line == "key T tap";
    plain << (press ? "frames 2" : line) << "\n";
  }
  plain.close();
  const ScriptRun viewed = Play("top_view.script", kLevel1Car1);
  ASSERT_EQ(viewed.code, 0) << viewed.out;
  EXPECT_NE(viewed.out.find("3 passed, 0 failed"), std::string::npos) << viewed.out;
  const ScriptRun unviewed = Play(::testing::TempDir() + "top_view_plain.script", kLevel1Car1);
  ASSERT_EQ(unviewed.code, 0) << unviewed.out;
  EXPECT_EQ(PrintedBeforeTally(viewed.out, 4), PrintedBeforeTally(unviewed.out, 4))
      << "car x, z, yaw and speed\nwith the view:\n" << viewed.out << "without:\n" << unviewed.out;
}

// Scripts that pass as a whole: each run ends with its tally of checks, none failed. The
// menus and the driving scenes' panels are also worked with keys alone (a controller's d-pad,
// A and B arrive as the same keys): focus, Enter, the arrows and Escape.
struct PassingScript {
  const char* name;
  const char* script;
  const char* handOff;
  bool fixtureLevels;
  const char* tally;
};
void PrintTo(const PassingScript& p, std::ostream* os) { *os << p.script; }

const PassingScript kPassingScripts[] = {
    {"TheAutopilotParksTheFirstLevelAndNextBuildsTheSecond", "autopilot_parks.script", kLevel1Car1, true,
     "14 passed, 0 failed"},
    {"DrivingIntoFourObstaclesFailsTheLevel", "obstacles_fail.script", "--mode 0 --level 1 --car 3", true,
     "9 passed, 0 failed"},
    {"ARewardedVideoOnTheFailPanelSkipsToTheNextLevel", "skip_with_video.script", kLevel1Car1, true,
     "4 passed, 0 failed"},
    {"SpeedCapFromTheStartBrakeHeldToReverseAndResetAtRest", "driving_feel.script", kLevel1Car1, true,
     "13 passed, 0 failed"},
    {"ASpaceInTheFirstFrameStillLandsAndNoDrivingBeforeTheHud", "intro_skip.script", kLevel1Car1, true,
     "8 passed, 0 failed"},
    {"AWallPushedAndAConeHeldAreOneHitEachAndATouchAfterBackingAwayIsANewOne", "one_touch.script", kLevel1Car1,
     true, "7 passed, 0 failed"},
    {"TheFirstCityLevelFromTheMenuToTheSecond", "city_from_menu.script", "", false, "10 passed, 0 failed"},
    {"NoInterstitialBeforeAFirstFinishNorOnAnEarlyPauseAndEscapeClosesOne", "ad_pacing.script", kLevel1Car1, true,
     "6 passed, 0 failed"},
    {"MenusByKeysAlone", "menu_keys.script", "", true, "12 passed, 0 failed"},
    {"ParkingEndPanelsByKeysAlone", "parking_panel_keys.script", kLevel1Car1, true, "7 passed, 0 failed"},
    {"CustomPanelsByKeysAlone", "custom_keys.script", "", false, "3 passed, 0 failed"},
};

class PassingScripts : public ::testing::TestWithParam<PassingScript> {};

TEST_P(PassingScripts, RunToTheEndWithEveryCheckPassed) {
  const PassingScript& p = GetParam();
  const ScriptRun r = Play(p.script, p.handOff, p.fixtureLevels);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find(p.tally), std::string::npos) << r.out;
}
INSTANTIATE_TEST_SUITE_P(Scripts, PassingScripts, ::testing::ValuesIn(kPassingScripts),
                         [](const ::testing::TestParamInfo<PassingScript>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parkade::test
