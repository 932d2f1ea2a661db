#include "content/city/CityLevelLibrary.h"

#include <cstdio>
#include <system_error>

#include "content/city/CityLevelBuilder.h"
#include "content/levels/LevelLibrary.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace parkade {

namespace fs = std::filesystem;

fs::path CityLevelLibrary::Directory() { return LevelLibrary::Directory().parent_path() / "city"; }

fs::path CityLevelLibrary::FileOf(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", index);
  return Directory() / "levels" / name;
}

std::vector<std::string> CityLevelLibrary::RegisterAll(CityLevelFile::RoadCheck onRoad) {
  std::vector<std::string> registered;
  for (int i = 0; i < kLevels; ++i) {
    const fs::path file = FileOf(i);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) continue;
    std::string path = kPathPrefix + std::to_string(i);
    Resources::Register(path, [file, onRoad](GameObject& root) {
      try {
        CityLevelBuilder::Build(CityLevelFile::Read(file, onRoad), root);
      } catch (const CityLevelFileError& e) {
        std::fprintf(stderr, "city level: %s\n", e.what());
      }
    });
    registered.push_back(std::move(path));
  }
  return registered;
}

}  // namespace parkade
