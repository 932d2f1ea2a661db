// The map painter's thick lines and round rim, pixel by pixel against their geometry: every
// pixel the line reaches is painted, every pixel it does not is left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "city/MapPainter.h"

namespace parkade::test {
namespace {

constexpr int kSize = 64;
const glm::vec4 kBlack{0, 0, 0, 1}, kWhite{1, 1, 1, 1};

// How much of pixel (x, y) a line of `width` from a to b covers: one soft pixel at the edge.
double Coverage(glm::dvec2 a, glm::dvec2 b, double width, int x, int y) {
  const glm::dvec2 p(x + 0.5, y + 0.5), ab = b - a;
  const double len2 = glm::dot(ab, ab);
  const double t = len2 > 0.0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0, 1.0) : 0.0;
  return std::clamp(width * 0.5 + 0.5 - glm::length(p - (a + ab * t)), 0.0, 1.0);
}

struct LineCase {
  const char* name;
  glm::vec2 a, b;
  float width;
};

class MapPainterLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(MapPainterLine, PaintsExactlyThePixelsItCovers) {
  const LineCase& c = GetParam();
  MapPainter paint({kSize, kSize});
  paint.Clear(kBlack);
  paint.Line(c.a, c.b, c.width, kWhite);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const double cover = Coverage(c.a, c.b, c.width, x, y);
      const int red = paint.pixels()[static_cast<std::size_t>((y * kSize + x) * 4)];
      if (cover == 0.0) {
        ASSERT_EQ(red, 0) << c.name << ": untouched at " << x << "," << y;
      } else if (cover > 0.01) {
        ASSERT_NEAR(red, cover * 255.0, 1.0) << c.name << ": painted at " << x << "," << y;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, MapPainterLine,
    ::testing::Values(LineCase{"along a row", {5.2f, 20.5f}, {58.0f, 20.5f}, 6.0f},
                      LineCase{"down a column", {31.5f, 2.0f}, {31.5f, 60.0f}, 3.0f},
                      LineCase{"diagonal", {4.0f, 4.0f}, {60.0f, 58.0f}, 9.0f},
                      LineCase{"nearly flat", {2.0f, 30.0f}, {62.0f, 33.0f}, 1.0f},
                      LineCase{"nearly upright", {30.0f, 1.0f}, {34.0f, 63.0f}, 2.5f},
                      LineCase{"a disc", {20.3f, 40.7f}, {20.3f, 40.7f}, 14.0f},
                      LineCase{"a stub", {40.0f, 10.0f}, {40.2f, 10.1f}, 11.0f},
                      LineCase{"from off the picture", {-30.0f, 70.0f}, {50.0f, 12.0f}, 7.0f}),
    [](const auto& info) {
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

TEST(MapPainter, RoundOffClearsOutsideTheCircleWithASoftRim) {
  MapPainter paint({kSize, kSize});
  paint.Clear(kWhite);
  paint.RoundOff();
  const float r = kSize * 0.5f;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float d = glm::length(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(r));
      const int alpha = static_cast<int>(255.0f * std::clamp(r - d, 0.0f, 1.0f));
      ASSERT_EQ(paint.pixels()[static_cast<std::size_t>((y * kSize + x) * 4 + 3)], alpha) << x << "," << y;
    }
}

}  // namespace
}  // namespace parkade::test
