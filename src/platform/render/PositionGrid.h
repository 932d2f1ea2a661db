#pragma once
// PositionGrid: a mesh's positions as 16-bit steps across its box, for the packed GL copies
// of the city's chunks (8 bytes a vertex instead of 12). Each axis has 65,536 steps over the
// box's side; a box fits where no step is longer than kLongestStep, so no corner moves more
// than half of it. The shader maps a step back with `scale` and `offset`.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

namespace parkade {

struct PositionGrid {
  static constexpr float kLongestStep = 0.002f;  // metres: a corner moves at most 1 mm
  static constexpr float kSteps = 65535.0f;

  glm::vec3 offset{0.0f}, scale{1.0f};

  // The grid over the box [lo, hi]; none where a side is longer than 65,535 steps.
  static std::optional<PositionGrid> Fit(const glm::vec3& lo, const glm::vec3& hi);
  std::array<std::uint16_t, 3> Encode(const glm::vec3& p) const;
  glm::vec3 Decode(const std::array<std::uint16_t, 3>& q) const;
};

}  // namespace parkade
