// The walls round a level: they enclose everything the level places and every point its
// drive passes, and they stop a car that drives at them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelSurroundings.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleFixture.h"

namespace parkade::test {
namespace {

TEST(LevelSurroundingsTest, TheWallsTakeInWhatLiesBeyondThePad) {
  LevelDesc d;
  d.size = {40.0f, 60.0f};
  EXPECT_GE(LevelSurroundings::Enclosed(d).x, 40.0f);
  EXPECT_GE(LevelSurroundings::Enclosed(d).y, 60.0f);
  struct Case {
    const char* what;
    LevelDesc desc;
    glm::vec2 point;  // must lie inside, with room for a car
  };
  LevelDesc place = d, parked = d, drive = d;
  place.finish.pose.pos = {10.0f, 0.0f, 33.0f};
  parked.obstacles.push_back({.kind = "car", .pos = {-24.0f, 0.0f, 0.0f}});
  drive.solution.push_back({.pos = {0.0f, -35.0f}});
  const Case cases[] = {{"a place past the pad's end", place, {10.0f, 36.0f}},
                        {"a parked car off its side", parked, {-25.0f, 0.0f}},
                        {"a turn beyond the start", drive, {0.0f, -36.5f}}};
  for (const Case& c : cases) {
    const glm::vec2 half = LevelSurroundings::Enclosed(c.desc) * 0.5f;
    EXPECT_GT(half.x, std::abs(c.point.x) + 1.0f) << c.what;
    EXPECT_GT(half.y, std::abs(c.point.y) + 1.0f) << c.what;
  }
}

TEST(LevelSurroundingsTest, ACarDrivenAtTheWallStaysOnTheLevel) {
  VehicleFixture f;
  LevelDesc d;
  d.size = {30.0f, 30.0f};
  d.finish.pose.pos = {0.0f, 0.0f, 8.0f};
  GameObject* level = GameObject::Create("Level");
  LevelBuilder::Build(d, *level);
  const float wall = LevelSurroundings::Enclosed(d).x * 0.5f;
  VehicleController& car = f.Spawn(5, {wall - 8.0f, 0.0f, -6.0f}, 90.0f);  // the heavy pickup, facing the wall
  f.Step();
  f.Hold(1.0f, 0.0f);
  f.Seconds(4.0f);
  EXPECT_LT(car.transform().position().x, wall);
  EXPECT_GT(car.transform().position().x, wall - 4.0f) << "it did reach the wall";
}

// Paving and paint lie on the ground: their shadows fall under themselves, where no one sees
// them, and the paving drawn into the sun's map would fill all of it every frame.
TEST(LevelSurroundingsTest, NothingLaidOnTheGroundCastsAShadow) {
  VehicleFixture f;
  LevelDesc d;
  d.size = {30.0f, 40.0f};
  d.finish.pose.pos = {0.0f, 0.0f, 8.0f};
  GameObject* level = GameObject::Create("Level");
  LevelBuilder::Build(d, *level);
  std::vector<std::string> flat;
  int casters = 0;
  for (MeshRenderer* r : level->GetComponentsInChildren<MeshRenderer>(true)) {
    // (See-through and unlit surfaces, like the glowing place, are never drawn into the map.)
    if (!r->castShadows || !r->mesh || !r->material || r->material->transparent || r->material->unlit) continue;
    ++casters;
    glm::vec3 lo, hi;
    Frustum::TransformBox(r->transform().localToWorldMatrix(), r->mesh->boundsMin(), r->mesh->boundsMax(), lo, hi);
    if (hi.y < 0.03f) flat.push_back(r->gameObject().name());
  }
  EXPECT_GT(casters, 0) << "the walls, trees and lamp posts still cast";
  EXPECT_TRUE(flat.empty()) << "first of " << flat.size() << ": " << (flat.empty() ? "" : flat.front());
}

}  // namespace
}  // namespace parkade::test
