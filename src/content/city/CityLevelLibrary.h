#pragma once
// CityLevelLibrary: the city level files (assets/city/levels/NN.json, NN = the level index the
// menu stores, 00 to 33) registered as level templates under "_PrefabCityLevels\\Level" + the
// index. Each file is read once, checked against the game's map, and kept; a bad file is
// reported on stderr with the file and field and then builds nothing.
#include <filesystem>
#include <string>
#include <vector>

#include "content/city/CityLevelDesc.h"
#include "platform/render/Texture.h"

namespace parkade {

class CityLevelLibrary {
 public:
  static constexpr int kLevels = 34;
  static constexpr const char* kPathPrefix = "_PrefabCityLevels\\Level";
  static constexpr int kPicturePixels = 192;

  // assets/city: beside the parking levels' folder.
  static std::filesystem::path Directory();
  static std::filesystem::path FileOf(int index);
  // Registers every level file found; returns their template paths.
  static std::vector<std::string> RegisterAll();
  // Level `index` as read from its file; nullptr when it has none or it is bad.
  static const CityLevelDesc* Desc(int index);
  // Its picture: the streets, the route drawn on them, start and finish (made once).
  static SpriteRef Picture(int index);
  // The street centre lines of the game's map, for the route map.
  static const std::vector<std::vector<glm::vec2>>& Streets();
};

}  // namespace parkade
