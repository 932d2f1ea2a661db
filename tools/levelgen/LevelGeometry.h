#pragma once
// LevelGeometry: a level file seen from above, one floor at a time — the footprints a car on
// that floor can hit and the floor's own extent. A deck is floor for a car on top of it and a
// solid for a car beside it; a spike strip counts as up (it rises when the car comes); a
// moving car counts where it ends; gates, boom barriers and bollards open for the car.
#include <vector>

#include "content/levels/LevelDesc.h"
#include "levelgen/Obb.h"

namespace parkade {

class LevelGeometry {
 public:
  // The pad's edge is kept this far from any body: a fence may stand there.
  static constexpr float kEdge = 1.0f;

  static std::vector<Obb> SolidsOn(const LevelDesc& level, float floorY);
  // The floor's rectangles: the pad (less its edge) on the ground, the deck tops above it.
  static std::vector<Obb> FloorsOn(const LevelDesc& level, float floorY);
  static Obb Footprint(glm::vec3 pos, float yawDeg, glm::vec3 size);
  static glm::vec3 SizeOf(const ObstacleDesc& o);
  // The place's rectangle and the solid block at its back that the car must touch.
  static Obb Place(const FinishDesc& f);
  static Obb FinishBlock(const FinishDesc& f);
};

}  // namespace parkade
