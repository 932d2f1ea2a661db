#pragma once
// CityLevelFile: reads a city level file (JSON, docs/city.md) into a CityLevelDesc, checked
// against the city's road network. A bad file throws CityLevelFileError naming the file and the
// field:
//   "assets/city/levels/05.json: checkpoints[2].pos: not on the road network"
// The route's lanes must exist and each be reached from the one before; the start, every gate,
// the marked points, the signs and the finish must stand on the route's lanes, the gates in
// driving order.
#include <filesystem>
#include <stdexcept>
#include <string>

#include "content/city/CityLevelDesc.h"

namespace parkade {

class CityNetwork;
struct LaneRoute;

struct CityLevelFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class CityLevelFile {
 public:
  // How far from a lane's centre line a placed thing may stand, metres.
  static constexpr float kOnLane = 2.5f;

  static CityLevelDesc Read(const std::filesystem::path& path, const CityNetwork& net);
  // `source` names the text in messages (a file name).
  static CityLevelDesc Parse(const std::string& text, const std::string& source, const CityNetwork& net);
  static std::string Write(const CityLevelDesc& desc);

  // The route of a level as lanes and connections of the network (found false when a lane is
  // missing or not reached from the one before).
  static LaneRoute RouteOf(const CityLevelDesc& desc, const CityNetwork& net);
};

}  // namespace parkade
