#include "platform/traffic/CityNetwork.h"

#include "platform/traffic/CityMapLoader.h"

namespace parkade {

CityNetwork::CityNetwork(CityMap map)
    : map_(std::move(map)), graph_(LaneGraph::Build(map_)), router_(graph_), clock_(graph_) {}

std::shared_ptr<CityNetwork> CityNetwork::Load(const std::string& path) {
  return std::make_shared<CityNetwork>(CityMapLoader::Load(path));
}

std::shared_ptr<CityNetwork> CityNetwork::Shared() {
  static std::shared_ptr<CityNetwork> shared = Load(CityMapLoader::DefaultPath());
  return shared;
}

int CityNetwork::SpeedLimitAt(glm::vec2 p) const {
  const LanePosition at = graph_.Nearest(p);
  return at.lane < 0 ? 50 : graph_.lanes()[at.lane].speedKmh;
}

}  // namespace parkade
