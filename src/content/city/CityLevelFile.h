#pragma once
// CityLevelFile: reads a city level file (JSON, docs/city.md) into a CityLevelDesc. A bad file
// throws CityLevelFileError naming the file and the field:
//   "assets/city/levels/05.json: checkpoints[2].pos: not on the road network"
// With a road check every placed thing (the start, the gates, the finish, the points, the
// signs and the route) must stand on a road.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "content/city/CityLevelDesc.h"

namespace parkade {

struct CityLevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CityLevelFile {
 public:
  // True when a point of the map lies on the road network.
  using RoadCheck = std::function<bool(glm::vec2)>;

  static CityLevelDesc Read(const std::filesystem::path& path, const RoadCheck& onRoad = {});
  // `source` names the text in messages (a file name).
  static CityLevelDesc Parse(const std::string& text, const std::string& source, const RoadCheck& onRoad = {});
  static std::string Write(const CityLevelDesc& desc);
};

}  // namespace parkade
