#pragma once
// FreeSpace: where a car body may be on one floor of a level, for the planner. Holds the
// floor's solid footprints and a grid of the distance to the nearest one (the edges of the
// floor count as solid), and checks a body quickly as a row of discs along its length; the
// exact rectangle check is PathCheck's, on the final path.
#include <vector>

#include "levelgen/CarFootprint.h"
#include "levelgen/Obb.h"

namespace parkade {

class FreeSpace {
 public:
  static constexpr float kCell = 0.1f;

  // `lo`..`hi` is the floor's rectangle (x, z).
  FreeSpace(glm::vec2 lo, glm::vec2 hi, std::vector<Obb> solids);

  float Distance(glm::vec2 p) const;  // 0 outside the floor
  bool BodyFree(const CarFootprint& car, const Pose2& rearAxle, float margin) const;
  bool ExactFree(const CarFootprint& car, const Pose2& rearAxle, float margin) const;

  glm::vec2 lo() const { return lo_; }
  glm::vec2 hi() const { return hi_; }
  const std::vector<Obb>& solids() const { return solids_; }

 private:
  glm::vec2 lo_, hi_;
  int nx_ = 0, nz_ = 0;
  std::vector<Obb> solids_;
  std::vector<float> dist_;
};

}  // namespace parkade
