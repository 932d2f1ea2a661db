#pragma once
// CityNetwork: the city's map with everything built from it — the lane graph, the router and
// the one signal clock. The city scene holds one (Shared() gives the game's map, loaded once);
// the traffic, the lamps and the levels all read the same clock through it.
#include <memory>
#include <string>

#include "platform/traffic/CityMap.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/LaneRouter.h"
#include "platform/traffic/SignalClock.h"

namespace parkade {

class CityNetwork {
 public:
  explicit CityNetwork(CityMap map);
  CityNetwork(const CityNetwork&) = delete;
  CityNetwork& operator=(const CityNetwork&) = delete;

  // Throws CityMapError (file and field) when the map is bad.
  static std::shared_ptr<CityNetwork> Load(const std::string& path);
  // The game's map (CityMapLoader::DefaultPath()), loaded on first use and kept.
  static std::shared_ptr<CityNetwork> Shared();

  const CityMap& map() const { return map_; }
  const LaneGraph& graph() const { return graph_; }
  const LaneRouter& router() const { return router_; }
  SignalClock& clock() { return clock_; }
  const SignalClock& clock() const { return clock_; }

  // The light an approach shows now.
  SignalState Light(int approach) const { return clock_.StateOf(approach); }
  // The limit where `p` is: the nearest lane's (km/h).
  int SpeedLimitAt(glm::vec2 p) const;

 private:
  CityMap map_;
  LaneGraph graph_;
  LaneRouter router_;
  SignalClock clock_;
};

}  // namespace parkade
