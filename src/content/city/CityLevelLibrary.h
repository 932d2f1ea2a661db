#pragma once
// CityLevelLibrary: the city level files (assets/city/levels/NN.json, NN = the level index the
// menu stores, 00 to 33) registered as level templates under "_PrefabCityLevels\\Level" + the
// index. A template is built from its file the first time the game loads it; a bad file is
// reported on stderr with the file and field and then builds nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "content/city/CityLevelFile.h"

namespace parkade {

class CityLevelLibrary {
 public:
  static constexpr int kLevels = 34;
  static constexpr const char* kPathPrefix = "_PrefabCityLevels\\Level";

  // assets/city: beside the parking levels' folder.
  static std::filesystem::path Directory();
  static std::filesystem::path FileOf(int index);
  // Registers every level file found; returns their template paths.
  static std::vector<std::string> RegisterAll(CityLevelFile::RoadCheck onRoad = {});
};

}  // namespace parkade
