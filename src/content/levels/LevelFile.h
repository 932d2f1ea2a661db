#pragma once
// LevelFile: reads a parking level file (JSON, docs/levels.md) into a LevelDesc.
// A bad file throws LevelFileError whose message names the file and the field:
//   "assets/levels/pro/03.json: obstacles[2].pos: expected 2 or 3 numbers"
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/levels/LevelDesc.h"

namespace parkade {

struct LevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LevelFile {
 public:
  static LevelDesc Read(const std::filesystem::path& path);
  // `source` names the text in messages (a file name).
  static LevelDesc Parse(const std::string& text, const std::string& source);

  static bool IsObstacleKind(const std::string& kind);
  static bool IsPropKind(const std::string& kind);

 private:
  static LevelDesc ParseDocument(const std::string& text, const std::string& source);
};

}  // namespace parkade
