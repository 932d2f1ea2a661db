#pragma once
// The game's command line.
#include <filesystem>
#include <optional>
#include <string>

namespace parkade {

struct CommandLine {
  bool headless = false;
  std::string script;          // file, or "-" for standard input
  std::filesystem::path dataDir;
  int fps = 60;
  unsigned seed = 20261223u;
  int width = 1280;
  int height = 720;
  bool sizeGiven = false;  // --width or --height was on the command line
  bool fullscreen = false;
  float renderScale = 1.0f;      // of the window's resolution the 3D scene is drawn at
  bool autoRenderScale = false;  // lowered while frames miss their budget
  // Straight into a parking level: writes the hand-off keys and opens "GamePlay".
  std::optional<int> mode, level, car;
  bool timing = false;  // print the start-up stages' times on stderr
  bool help = false;
  std::string error;  // non-empty when the line could not be understood
};

CommandLine ParseCommandLine(int argc, char** argv);
std::string CommandLineHelp();

}  // namespace parkade
