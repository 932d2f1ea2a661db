// Walls between houses that stand side by side are left out only where a neighbour really
// stands against them, and only as high as the neighbour's walls reach.
#include <gtest/gtest.h>

#include <vector>

#include "content/city/CityMeshes.h"
#include "content/city/CityTerrace.h"

namespace parkade {
namespace {

std::vector<glm::vec2> Rect(glm::vec2 lo, glm::vec2 hi) { return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}}; }

// House A fills x 0..10, z 0..10, 12 m tall; its east wall runs (10,0) -> (10,10) facing +x.
struct TerraceCase {
  const char* what;
  std::vector<glm::vec2> neighbour;  // empty: none
  float neighbourTop;
  float hiddenTo;  // of A's east wall
};

TEST(CityTerrace, ASideWallIsHiddenOnlyAsHighAsTheNeighbourAgainstItAllAlong) {
  const std::vector<TerraceCase> cases = {
      {"no neighbour", {}, 0.0f, 0.0f},
      {"a lower house wall to wall", Rect({10, 0}, {20, 10}), 7.0f, 7.0f},
      {"a taller house wall to wall", Rect({10, 0}, {20, 10}), 20.0f, 20.0f},
      {"a shallower house covers half the wall", Rect({10, 0}, {20, 5}), 20.0f, 0.0f},
      {"across a 1 m alley", Rect({11, 0}, {21, 10}), 20.0f, 0.0f},
      {"a deeper house, turned", {{10, -5}, {18, -3}, {16, 13}, {10, 12}}, 9.0f, 9.0f},
  };
  for (const TerraceCase& c : cases) {
    CityTerrace t;
    const int a = t.House(Rect({0, 0}, {10, 10}), 12.0f, 0.0f, 10.0f);
    if (!c.neighbour.empty()) t.House(c.neighbour, c.neighbourTop, 0.0f, 10.0f);
    EXPECT_FLOAT_EQ(t.HiddenTo(a, {10, 0}, {10, 10}), c.hiddenTo) << c.what;
    // The wall facing away from the neighbour is always open.
    EXPECT_FLOAT_EQ(t.HiddenTo(a, {0, 10}, {0, 0}), 0.0f) << c.what;
  }
}

TEST(CityTerrace, BuildsWhatShowsAboveTheNeighbourAndLeavesOutWhatItHides) {
  const MaterialRef m = Material::Create("Facade", glm::vec4(1.0f));
  CityTerrace t;
  const int tall = t.House(Rect({0, 0}, {10, 10}), 12.0f, 0.0f, 10.0f);
  const int low = t.House(Rect({10, 0}, {20, 10}), 6.0f, 0.0f, 10.0f);
  t.Wall(tall, m, {10, 0}, {10, 10}, 0.0f, 12.0f, glm::vec2(3.2f));  // shows above 6 m
  t.Wall(low, m, {10, 10}, {10, 0}, 0.0f, 6.0f, glm::vec2(3.2f));    // wholly behind the tall one
  CityMeshes meshes;
  t.Build(meshes);
  EXPECT_EQ(meshes.triangleCount(), 2u);
  EXPECT_FLOAT_EQ(t.HiddenTo(low, {10, 10}, {10, 0}), 12.0f);
}

TEST(CityTerrace, AGableIsHiddenByANeighboursRoofOfTheSameShapeOnWallsAsTallOrTaller) {
  struct Case {
    const char* what;
    float wallTop, rise, depth;
    bool hidden;
  };
  // A: walls 8 m, a roof rising 3.5 m over a 10 m depth; its east gable over (10,0) -> (10,10).
  const std::vector<Case> cases = {
      {"the same house", 8.0f, 3.5f, 10.0f, true},
      {"a taller one of the same roof", 11.0f, 3.5f, 10.0f, true},
      {"a lower one", 6.0f, 3.5f, 10.0f, false},
      {"a flat roof below the ridge", 10.0f, 0.0f, 10.0f, false},
      {"a flat roof above the ridge", 11.5f, 0.0f, 10.0f, true},
      {"a roof of another depth", 8.0f, 3.5f, 12.0f, false},
  };
  for (const Case& c : cases) {
    CityTerrace t;
    const int a = t.House(Rect({0, 0}, {10, 10}), 8.0f, 3.5f, 10.0f);
    t.House(Rect({10, 0}, {20, 10}), c.wallTop, c.rise, c.depth);
    EXPECT_EQ(t.GableHidden(a, {10, 0}, {10, 10}), c.hidden) << c.what;
  }
}

}  // namespace
}  // namespace parkade
