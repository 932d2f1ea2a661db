// The walls round a level: they enclose everything the level places and every point its
// drive passes, and they stop a car that drives at them. The paving inside them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/GroundAroundPad.h"
#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelPieces.h"
#include "content/levels/LevelSurroundings.h"
#include "platform/render/Frustum.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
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

// The pad is laid in squares (so most of it can skip the shadow lookup); together they must
// show the one plane they stand for: nothing past its edge, no crack where squares meet (each
// runs on under the next) and the asphalt's texture carrying on unbroken over every seam.
TEST(LevelSurroundingsTest, ThePavingSquaresLayThePlaneTheyStandFor) {
  Engine engine;
  const glm::vec2 sizes[] = {{10.5f, 9.0f}, {8.0f, 8.0f}, {3.0f, 41.3f}};
  for (const glm::vec2 size : sizes) {
    const std::string what = std::to_string(size.x) + " x " + std::to_string(size.y);
    // The plane's texture coordinates at a point, from its own corners.
    const MeshRef plane = LevelPieces::Plane(size, 0.25f);
    glm::vec2 lo(1e9f), hi(-1e9f), uvAtLo{}, uvAtHi{};
    for (const MeshVertex& v : plane->vertices) {
      if (v.position.x <= lo.x) lo.x = v.position.x, uvAtLo.x = v.uv.x;
      if (v.position.x >= hi.x) hi.x = v.position.x, uvAtHi.x = v.uv.x;
      if (v.position.z <= lo.y) lo.y = v.position.z, uvAtLo.y = v.uv.y;
      if (v.position.z >= hi.y) hi.y = v.position.z, uvAtHi.y = v.uv.y;
    }
    auto planeUv = [&](glm::vec2 p) { return uvAtLo + (p - lo) / (hi - lo) * (uvAtHi - uvAtLo); };

    GameObject* pad = LevelPieces::Paving(*GameObject::Create("Environment"), "Pad", size, 0.25f,
                                          LevelPieces::Asphalt(), glm::vec3(0.0f, 0.004f, 0.0f));
    std::vector<std::pair<glm::vec2, glm::vec2>> boxes;
    for (MeshRenderer* r : pad->GetComponentsInChildren<MeshRenderer>()) {
      const glm::mat4 m = r->transform().localToWorldMatrix();
      glm::vec2 bmin(1e9f), bmax(-1e9f), offset{};
      for (std::size_t i = 0; i < r->mesh->vertices.size(); ++i) {
        const MeshVertex& v = r->mesh->vertices[i];
        const glm::vec3 w = glm::vec3(m * glm::vec4(v.position, 1.0f));
        const glm::vec2 p(w.x, w.z);
        bmin = glm::min(bmin, p);
        bmax = glm::max(bmax, p);
        ASSERT_NEAR(w.y, 0.004f, 1e-6f) << what;
        ASSERT_TRUE(glm::all(glm::lessThanEqual(glm::abs(p), size * 0.5f + 1e-4f))) << what << ": past the edge";
        // The square's texture may sit whole repeats away from the plane's, the same for each
        // corner; anything else stretches or shifts it at the seam.
        const glm::vec2 d = v.uv - planeUv(p);
        if (i == 0) offset = glm::round(d);
        EXPECT_NEAR(d.x, offset.x, 1e-4f) << what;
        EXPECT_NEAR(d.y, offset.y, 1e-4f) << what;
      }
      boxes.emplace_back(bmin, bmax);
    }
    // Points on every seam and between them: each lies inside a square, not on its rim
    // (the pad's own rim aside).
    std::vector<float> xs, zs;
    for (float x = -0.5f * size.x; x < 0.5f * size.x; x += 2.0f) xs.push_back(x);
    for (float z = 0.5f * size.y; z > -0.5f * size.y; z -= 2.0f) zs.push_back(z);
    for (float x : xs)
      for (float z : zs) {
        auto inside = [&](float c, float a, float b, float edge) {
          return (c > a || std::abs(c + edge) < 1e-3f) && (c < b || std::abs(c - edge) < 1e-3f);
        };
        const bool covered = std::any_of(boxes.begin(), boxes.end(), [&](const auto& b) {
          return inside(x, b.first.x, b.second.x, 0.5f * size.x) && inside(z, b.first.y, b.second.y, 0.5f * size.y);
        });
        EXPECT_TRUE(covered) << what << ": a crack at " << x << ", " << z;
      }
  }
}

// The ground round the pad: the pad's rectangle is cut out of it, less a rim it runs on under
// the pad's edge (no crack), its texture laid as the whole plane's; a pad the cut cannot
// follow (lifted, turned) leaves the ground whole.
TEST(LevelSurroundingsTest, TheGroundLeavesOutThePadAndNothingElse) {
  Engine engine;
  constexpr float kSize = 600.0f, kTiles = 0.12f;
  struct Case {
    const char* what;
    glm::vec3 offset;
    float yaw;
    bool cut;
  };
  const Case cases[] = {{"at the origin", {0, 0, 0}, 0.0f, true},
                        {"moved", {37.5f, 0, -52.0f}, 0.0f, true},
                        {"a quarter turn", {-20.0f, 0, 10.0f}, 90.0f, true},
                        {"lifted", {0, 2.0f, 0}, 0.0f, false},
                        {"turned", {0, 0, 0}, 30.0f, false}};
  LevelDesc d;
  d.size = {30.0f, 44.0f};
  d.finish.pose.pos = {0.0f, 0.0f, 8.0f};
  const glm::vec2 pad = LevelSurroundings::Enclosed(d);
  for (const Case& c : cases) {
    GameObject* level = GameObject::Create("Level");
    LevelBuilder::Build(d, *level);
    level->transform().set_position(c.offset);
    level->transform().set_rotation(LevelPieces::Yaw(c.yaw));
    GameObject* ground = GameObject::Create("Ground");
    auto* r = ground->AddComponent<MeshRenderer>();
    const MeshRef whole = LevelPieces::Plane({kSize, kSize}, kTiles);
    r->mesh = whole;
    auto* around = ground->AddComponent<GroundAroundPad>();
    around->size = glm::vec2(kSize);
    around->tilesPerMetre = kTiles;
    ASSERT_EQ(around->Cut(*level), c.cut) << c.what;
    if (!c.cut) {
      EXPECT_EQ(r->mesh, whole) << c.what;
      continue;
    }
    const Mesh& m = *r->mesh;
    for (const MeshVertex& v : m.vertices) {
      EXPECT_NEAR(v.uv.x, (v.position.x + 0.5f * kSize) * kTiles, 1e-3f) << c.what;
      EXPECT_NEAR(v.uv.y, (0.5f * kSize - v.position.z) * kTiles, 1e-3f) << c.what;
      EXPECT_EQ(v.position.y, 0.0f) << c.what;
    }
    auto covered = [&](glm::vec2 p) {
      for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        glm::vec2 t[3];
        for (int k = 0; k < 3; ++k) t[k] = {m.vertices[m.indices[i + k]].position.x, m.vertices[m.indices[i + k]].position.z};
        auto side = [&](glm::vec2 a, glm::vec2 b) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); };
        const float s0 = side(t[0], t[1]), s1 = side(t[1], t[2]), s2 = side(t[2], t[0]);
        if ((s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0)) return true;
      }
      return false;
    };
    // Points round the pad and its rim, in the pad's frame: inside by more than the rim
    // the ground is gone; everywhere else it is there.
    const glm::vec2 half = 0.5f * (std::fmod(c.yaw, 180.0f) == 0.0f ? pad : glm::vec2(pad.y, pad.x));
    const float rim = GroundAroundPad::kUnderlap;
    int wrong = 0;
    std::string first;
    for (float x = -half.x - 3.0f; x <= half.x + 3.0f; x += 0.25f) {
      for (float z = -half.y - 3.0f; z <= half.y + 3.0f; z += 0.25f) {
        const glm::vec2 q(std::fabs(x), std::fabs(z));
        const bool deep = q.x < half.x - rim - 1e-3f && q.y < half.y - rim - 1e-3f;
        const bool rimOrOut = q.x > half.x - rim + 1e-3f || q.y > half.y - rim + 1e-3f;
        if (!deep && !rimOrOut) continue;  // on the cut's own line
        const glm::vec2 p = glm::vec2(c.offset.x, c.offset.z) + glm::vec2(x, z);
        if (covered(p) != rimOrOut && wrong++ == 0)
          first = std::to_string(x) + ", " + std::to_string(z) + (rimOrOut ? ": no ground" : ": ground under the pad");
      }
    }
    EXPECT_EQ(wrong, 0) << c.what << ", first at " << first;
    EXPECT_TRUE(covered({0.5f * kSize - 1.0f, 0.5f * kSize - 1.0f})) << c.what << ": the far corner";
    Destroy(level);
    Destroy(ground);
  }
}

// The hills are domes sunk into the ground: their foot lies below it all round (no gap under
// the rim shows the sky), and their unseen lower halves are gone.
TEST(LevelSurroundingsTest, TheHillsRiseFromUnderTheGround) {
  Engine engine;
  LevelDesc d;
  d.size = {30.0f, 44.0f};
  GameObject* level = GameObject::Create("Level");
  LevelBuilder::Build(d, *level);
  int hills = 0;
  for (MeshRenderer* r : level->GetComponentsInChildren<MeshRenderer>(true)) {
    if (r->gameObject().name() != "Hill") continue;
    ++hills;
    const glm::mat4 m = r->transform().localToWorldMatrix();
    float footTop = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const MeshVertex& v : r->mesh->vertices) {
      const glm::vec3 w = glm::vec3(m * glm::vec4(v.position, 1.0f));
      bottom = std::min(bottom, w.y);
      top = std::max(top, w.y);
      // The rim: the lowest ring of the mesh.
      if (v.position.y < r->mesh->boundsMin().y + 1e-4f) footTop = std::max(footTop, w.y);
    }
    EXPECT_LT(footTop, -1.0f) << "the whole rim lies under the ground";
    EXPECT_GT(top, 10.0f) << "and the top stands well above it";
    EXPECT_GT(bottom, -10.0f) << "no half sphere deep under the ground";
  }
  EXPECT_GT(hills, 0);
}

}  // namespace
}  // namespace parkade::test
