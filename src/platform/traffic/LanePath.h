#pragma once
// LanePath: a line on the ground ([x, z] points) measured by arc length s from its start, so a
// car's place along a lane is one number. Points at and beyond the ends clamp to the ends.
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

class LanePath {
 public:
  LanePath() = default;
  explicit LanePath(std::vector<glm::vec2> points);

  float length() const { return stations_.empty() ? 0.0f : stations_.back(); }
  const std::vector<glm::vec2>& points() const { return points_; }
  bool empty() const { return points_.size() < 2; }

  glm::vec2 PointAt(float s) const;
  glm::vec2 DirectionAt(float s) const;  // unit tangent
  glm::vec2 start() const { return points_.front(); }
  glm::vec2 end() const { return points_.back(); }

  struct Projection {
    float s = 0.0f;         // along the path
    float distance = 0.0f;  // from the path
    float side = 0.0f;      // > 0 right of the direction of travel
  };
  Projection Project(glm::vec2 p) const;

  // The part between s0 and s1 (clamped).
  LanePath Cut(float s0, float s1) const;
  // The line moved sideways, `right` metres to the right of the direction of travel (left
  // when negative); corners keep the offset on both legs.
  LanePath Offset(float right) const;
  // Turn rate (radians per metre; > 0 turning right) around s, measured over `span` metres.
  float CurvatureAt(float s, float span = 4.0f) const;

  // Right of a direction of travel on the ground: +Z forward has +X on its right.
  static glm::vec2 RightOf(glm::vec2 dir) { return {dir.y, -dir.x}; }

 private:
  std::size_t SegmentAt(float s) const;
  std::vector<glm::vec2> points_;
  std::vector<float> stations_;  // arc length at each point
};

}  // namespace parkade
