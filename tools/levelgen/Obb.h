#pragma once
// Ground-plane geometry of the planner, in level coordinates (x, z): a pose of the rear axle
// (yaw in radians; yaw 0 faces +Z, positive yaw turns right towards +X) and oriented
// rectangles for bodies and obstacles.
#include <glm/glm.hpp>

namespace parkade {

struct CarFootprint;

struct Pose2 {
  glm::vec2 pos{0.0f};  // x, z
  float yaw = 0.0f;     // radians

  glm::vec2 forward() const;
  // Moves `ds` metres (negative: backing up) along an arc of curvature `kappa` (positive turns
  // right, towards increasing yaw).
  Pose2 Moved(float kappa, float ds) const;
};

float WrapAngle(float a);  // into (-pi, pi]

struct Obb {
  glm::vec2 centre{0.0f};
  glm::vec2 half{0.0f};  // along the box's own x and z
  float yaw = 0.0f;      // radians, the box's +Z direction as for a pose

  glm::vec2 axisX() const;
  glm::vec2 axisZ() const;
  float Radius() const { return glm::length(half); }
  // Distance from `p` to the box (0 inside).
  float DistanceTo(glm::vec2 p) const;
  bool Overlaps(const Obb& other) const;
  bool Contains(const Obb& inner) const;  // every corner of `inner` inside this box
};

// The body of `car` whose rear axle stands at `pose`, grown by `margin` on every side.
Obb BodyAt(const CarFootprint& car, const Pose2& pose, float margin);

// The smallest gap between two boxes that do not overlap (0 when they do), to a centimetre.
float Gap(const Obb& a, const Obb& b);

}  // namespace parkade
