/*
 * Fits a 16-bit grid to a box and converts positions to grid steps and back.
 */
#include "platform/render/PositionGrid.h"

#include <cmath>

namespace parkade {

std::optional<PositionGrid> PositionGrid::Fit(const glm::vec3& lo, const glm::vec3& hi) {
  const glm::vec3 side = hi - lo;
  // The longest side allowed is 65535 * 0.002 = 131.07 m. An inverted box is refused too, while a
  // flat side passes.
  if (glm::any(glm::lessThan(side, glm::vec3(0.0f))) || glm::any(glm::greaterThan(side, glm::vec3(kSteps * kLongestStep))))
    return std::nullopt;
  return PositionGrid{lo, side / kSteps};
}

std::array<std::uint16_t, 3> PositionGrid::Encode(const glm::vec3& p) const {
  std::array<std::uint16_t, 3> q{};
  for (int i = 0; i < 3; ++i) {
    // A flat side has one step: every corner lies on it.
    const float step = scale[i] > 0.0f ? (p[i] - offset[i]) / scale[i] : 0.0f;
    // With a step of 0.001, a point 0.0104 from the offset becomes step 10 and decodes to 0.010.
    // Points outside the box land on its edge.
    q[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(std::lround(glm::clamp(step, 0.0f, kSteps)));
  }
  return q;
}

glm::vec3 PositionGrid::Decode(const std::array<std::uint16_t, 3>& q) const {
  return glm::vec3(q[0], q[1], q[2]) * scale + offset;
}

}  // namespace parkade
