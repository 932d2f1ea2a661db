#pragma once
// LevelSolution: the way through a parking level that its file records, on the level's root.
// The autopilot drives it through the real controls.
#include <vector>

#include "parking/PathFollower.h"
#include "platform/scene/Component.h"

namespace parkade {

class LevelSolution : public Component {
  PARKADE_COMPONENT(LevelSolution)
 public:
  std::vector<PathPoint> waypoints;  // level-local x, z
};

}  // namespace parkade
