#pragma once
// CityRoute: the way a city level is meant to be driven, on the level's root — a polyline
// along lane centres (map x, z) from the start through every gate to the finish, and how
// many AI cars the streets carry. The autopilot drives it; the route map draws it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/traffic/LaneRouter.h"

namespace parkade {

class CityRoute : public Component {
  PARKADE_COMPONENT(CityRoute)
 public:
  std::vector<glm::vec2> waypoints;
  LaneRoute lanes;  // the same way as lanes and connections of the map (empty: not on the map)
  int trafficCars = 0;
};

}  // namespace parkade
