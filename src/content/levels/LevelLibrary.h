#pragma once
// LevelLibrary: finds the parking level files (assets/levels/<mode>/NN.json) and registers
// each one as a level template under the resource path its mode's prefix and number give
// ("_PrefabLevels\\Starter\\Level" + 7). A template is built from its file the first time
// the game loads it; a bad file is reported on stderr with the file and field and builds an
// empty level marked BrokenLevel, which the parking scene shows the player on a card; so does
// a missing file, also named.
#include <filesystem>
#include <string>
#include <vector>

namespace parkade {

class LevelLibrary {
 public:
  // The resource-path prefix of parking mode 0..3 ("" for any other id).
  static std::string PathPrefix(int modeId);
  // The folder name of mode 0..3 under assets/levels.
  static std::string Folder(int modeId);

  // assets/levels: $PARKADE_ASSETS_DIR/levels when set, else the first "assets/levels" found
  // walking up from the running program, else the one beside this source tree.
  static std::filesystem::path Directory();
  // The file of level `number` of mode `modeId` (it may not exist).
  static std::filesystem::path FileOf(int modeId, int number);

  // Registers the fifty levels of every mode, each built from its own file; returns the paths
  // whose file exists. A missing or broken file says which file on stderr when it is loaded.
  static std::vector<std::string> RegisterAll();
  // Registers one file under one resource path.
  static void RegisterFile(const std::string& path, const std::filesystem::path& file);
};

}  // namespace parkade
