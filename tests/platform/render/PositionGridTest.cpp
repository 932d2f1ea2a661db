#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/PositionGrid.h"

namespace parkade::test {
namespace {

struct GridCase {
  const char* what;
  glm::vec3 lo, hi;
};

// Every corner of the box, its middle and points along its diagonal come back within half a
// step, and so within a millimetre; the box's own corners come back exactly.
TEST(PositionGrid, BringsEveryPointBackWithinAMillimetre) {
  const GridCase cases[] = {
      {"a wall chunk", {-512.3f, -0.2f, 37.9f}, {-462.3f, 48.6f, 87.9f}},
      {"the widest box that fits", {1000.0f, 0.0f, -1000.0f}, {1131.07f, 131.07f, -868.93f}},
      {"a flat road piece", {-75.0f, 0.02f, -75.0f}, {45.0f, 0.02f, 45.0f}},
      {"a small part", {0.0f, 0.0f, 0.0f}, {0.31f, 0.12f, 0.05f}},
  };
  for (const GridCase& k : cases) {
    const std::optional<PositionGrid> grid = PositionGrid::Fit(k.lo, k.hi);
    ASSERT_TRUE(grid) << k.what;
    const glm::vec3 halfStep = 0.5f * grid->scale;
    for (int i = 0; i <= 64; ++i) {
      const float t = static_cast<float>(i) / 64.0f;
      // Along the diagonal, and off it (the axes at different fractions).
      for (const glm::vec3 f : {glm::vec3(t), glm::vec3(t, 1.0f - t, std::fmod(3.0f * t, 1.0f))}) {
        const glm::vec3 p = k.lo + f * (k.hi - k.lo);
        const glm::vec3 back = grid->Decode(grid->Encode(p));
        for (int a = 0; a < 3; ++a) {
          EXPECT_LE(std::abs(back[a] - p[a]), halfStep[a] + 1e-4f) << k.what << " axis " << a << " t " << t;
          EXPECT_LE(std::abs(back[a] - p[a]), 0.001f + 1e-4f) << k.what << " axis " << a << " t " << t;
        }
      }
    }
    for (const glm::vec3& corner : {k.lo, k.hi}) {
      const glm::vec3 back = grid->Decode(grid->Encode(corner));
      EXPECT_NEAR(glm::distance(back, corner), 0.0f, 1e-4f) << k.what;
    }
  }
}

TEST(PositionGrid, BoxesWiderThanItsStepsKeepTheirFloats) {
  // A street chunk of 150 m would move its corners by more than a millimetre.
  EXPECT_FALSE(PositionGrid::Fit({0, 0, 0}, {150.0f, 2.0f, 20.0f}));
  EXPECT_FALSE(PositionGrid::Fit({0, 0, 0}, {20.0f, 131.2f, 20.0f}));
  // No box at all: a mesh's bounds the wrong way round.
  EXPECT_FALSE(PositionGrid::Fit({1, 0, 0}, {0, 1, 1}));
}

}  // namespace
}  // namespace parkade::test
