// What the city hides behind its buildings: a chunk is left out only when nothing in it can
// be seen past the walls, and the chunks round the eye always show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/city/CityChunkCulling.h"
#include "content/city/CitySightlines.h"
#include "content/city/CityWorldBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {
namespace {

// The view's half width the culling uses for a 60 degree camera.
const float kHalfAngle = std::atan(std::tan(0.5f * glm::radians(60.0f)) * 2.4f) + 0.1f;

// A row of five 50 m chunks along +x; the eye in the first looks down the row.
TEST(CitySightlinesTest, ChunksHideOnlyBehindWallsThatRiseAboveEverythingBeyond) {
  struct House {
    glm::vec2 centre, size;
    float height, top;
  };
  struct Case {
    const char* name;
    std::vector<House> houses;
    glm::vec3 eye;
    std::vector<char> want;  // chunks 0..4
  };
  const glm::vec3 driver(25, 1.2f, 25);
  const House wall{{115, 25}, {10, 50}, 20, 20};  // across the whole row in chunk 2
  const std::vector<Case> cases = {
      {"an open street shows the whole row", {}, driver, {1, 1, 1, 1, 1}},
      {"a tall wall hides what is behind it", {wall}, driver, {1, 1, 1, 0, 0}},
      {"a gap as wide as a street shows through",
       {{{115, 6}, {10, 12}, 20, 20}, {{115, 38}, {10, 26}, 20, 20}}, driver, {1, 1, 1, 1, 1}},
      {"a tower shows over the wall", {wall, {{225, 25}, {20, 20}, 60, 62}}, driver, {1, 1, 1, 0, 1}},
      {"a low wall hides nothing that may stand beyond it", {{{115, 25}, {10, 50}, 6, 6}}, driver, {1, 1, 1, 1, 1}},
      {"from above the roofs everything shows", {wall}, {25, 40, 25}, {1, 1, 1, 1, 1}},
      {"behind the eye, past its neighbours, nothing shows", {}, {125, 1.2f, 25}, {0, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CitySightlines sight({0, 0}, 50.0f, {5, 1}, 2.0f);
    for (const House& h : c.houses) sight.AddBuilding(h.centre, h.size, 0.0f, h.height, h.top);
    CitySightlines::View v;
    v.eye = c.eye;
    v.forward = {1, 0};
    v.halfAngle = kHalfAngle;
    v.reach = 400.0f;
    std::vector<char> seen;
    sight.See(v, seen);
    EXPECT_EQ(seen, c.want);
  }
}

// The real city from the driver's seat and from a chase camera: every piece of every chunk
// the culling hides really is behind a building (the line from the eye to it passes through
// one of the buildings' boxes).
TEST(CitySightlinesTest, TheCityHidesNothingThatCanBeSeen) {
  Engine engine;
  const auto net = CityNetwork::Load(CityMapLoader::DefaultPath());
  GameObject* city = GameObject::Create("City");
  CityWorldBuilder::Build(*city, net, {.parkedCars = false});
  const auto* culling = city->GetComponent<CityChunkCulling>();
  ASSERT_TRUE(culling && culling->sight);

  struct Box {
    glm::vec3 centre;
    float cosYaw, sinYaw;
    glm::vec3 half;
  };
  std::vector<Box> buildings;
  for (const BoxCollider* b : city->GetComponentsInChildren<BoxCollider>()) {
    const glm::vec3 size = b->size();
    if (size.y < 3.0f || size.x < 4.0f || size.z < 4.0f || size.x > 500.0f) continue;  // posts, trees, ground
    const Transform& t = b->transform();
    const glm::vec3 fwd = t.forward();
    // Shrunk a little so that a point on a wall does not count as behind it.
    buildings.push_back({t.position() + glm::vec3(0, 0.5f * size.y, 0), fwd.z, fwd.x, 0.5f * size - 0.05f});
  }
  ASSERT_GT(buildings.size(), 500u);
  auto blocked = [&](glm::vec3 a, glm::vec3 b) {
    for (const Box& box : buildings) {
      // Into the box's own axes (x across, z along), then the slab test.
      auto local = [&](glm::vec3 p) {
        const glm::vec3 d = p - box.centre;
        return glm::vec3(d.x * box.cosYaw - d.z * box.sinYaw, d.y, d.x * box.sinYaw + d.z * box.cosYaw);
      };
      const glm::vec3 p = local(a), dir = local(b) - p;
      float t0 = 0.0f, t1 = 1.0f;
      for (int k = 0; k < 3 && t0 <= t1; ++k) {
        if (std::abs(dir[k]) < 1e-6f) {
          if (std::abs(p[k]) > box.half[k]) t1 = -1.0f;
          continue;
        }
        float ta = (-box.half[k] - p[k]) / dir[k], tb = (box.half[k] - p[k]) / dir[k];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta), t1 = std::min(t1, tb);
      }
      if (t0 <= t1) return true;
    }
    return false;
  };

  const LaneGraph& g = net->graph();
  int hiddenChunks = 0, checked = 0;
  const std::size_t lanes = g.lanes().size();
  for (const std::size_t lane : {static_cast<std::size_t>(g.FindLane("n23-n33+0")), lanes / 3, 2 * lanes / 3}) {
    for (const float height : {1.2f, 4.0f}) {
      const LanePath& path = g.lanes()[lane].path;
      const glm::vec2 at = path.PointAt(0.5f * path.length()), dir = path.DirectionAt(0.5f * path.length());
      CitySightlines::View v;
      v.eye = {at.x, height, at.y};
      v.forward = dir;
      v.halfAngle = kHalfAngle;
      v.reach = 500.0f;
      std::vector<char> seen;
      culling->sight->See(v, seen);
      for (const CityChunkCulling::Chunk& c : culling->chunks) {
        if (c.index < 0 || culling->Seen(c, seen)) continue;
        ++hiddenChunks;
        for (const MeshRenderer* r : c.object->GetComponentsInChildren<MeshRenderer>(true)) {
          const auto& vs = r->mesh->vertices;
          // Every corner of the buildings (what rises over the roofs), a sample of the rest.
          const std::size_t stride = r->mesh->name.rfind("Buildings", 0) == 0 ? 1 : 97;
          for (std::size_t i = 0; i < vs.size(); i += stride) {
            const glm::vec3 p = vs[i].position;
            const glm::vec2 to = glm::vec2(p.x, p.z) - at;
            const float d = glm::length(to);
            if (d > v.reach || d < 1.0f || std::acos(glm::clamp(glm::dot(to / d, dir), -1.0f, 1.0f)) > kHalfAngle) continue;
            ++checked;
            EXPECT_TRUE(blocked(v.eye, p)) << "lane " << lane << " eye " << height << " m: " << r->mesh->name
                                           << " at " << p.x << "," << p.y << "," << p.z;
          }
        }
      }
    }
  }
  // The check saw something: chunks were hidden, and pieces of them lay in the view.
  EXPECT_GT(hiddenChunks, 20);
  EXPECT_GT(checked, 500);
}

// The traffic's cars behind the wall are not drawn, and show again when they come out; a car
// stays on (it drives and can be hit), and a lamp switched off stays off.
TEST(CitySightlinesTest, ACarBehindTheWallIsNotDrawnButStillDrives) {
  Engine engine;
  auto sight = std::make_shared<CitySightlines>(glm::vec2(0, 0), 50.0f, glm::ivec2(5, 1), 2.0f);
  sight->AddBuilding({115, 25}, {10, 50}, 0.0f, 20, 20);  // across the whole row in chunk 2
  auto* culling = GameObject::Create("City")->AddComponent<CityChunkCulling>();
  culling->sight = sight;
  GameObject* eye = GameObject::Create("Eye");
  eye->set_tag("MainCamera");
  eye->transform().set_position({25, 1.2f, 25});
  eye->transform().set_eulerAngles({0, 90, 0});
  Camera* cam = eye->AddComponent<Camera>();
  ASSERT_NEAR(eye->transform().forward().x, 1.0f, 1e-4f);
  GameObject* traffic = GameObject::Create("Traffic");
  culling->movers = traffic;
  MeshRef box = Mesh::Box();
  MaterialRef paint = Material::Create("paint", {1, 0, 0, 1});
  auto car = [&](float x) {
    GameObject* root = GameObject::Create("Car", traffic);
    root->transform().set_position({x, 0, 25});
    for (const char* part : {"Body", "Lamp"}) {
      auto* r = GameObject::Create(part, root)->AddComponent<MeshRenderer>();
      r->mesh = box;
      r->material = paint;
    }
    root->transform().Find("Lamp")->gameObject().SetActive(false);
    return root;
  };
  GameObject* near = car(75), *behind = car(215);
  auto drawn = [](GameObject* c) { return c->transform().Find("Body")->gameObject().GetComponent<MeshRenderer>()->enabled(); };
  auto frame = [&] {
    engine.RunFrame(0.02f);
    if (cam->prepare) cam->prepare();  // headless, the culling runs when a picture is taken
  };
  frame();
  EXPECT_TRUE(drawn(near));
  EXPECT_FALSE(drawn(behind));
  EXPECT_FALSE(behind->transform().Find("Lamp")->gameObject().GetComponent<MeshRenderer>()->enabled());
  EXPECT_TRUE(behind->activeInHierarchy());
  // Its middle in a hidden chunk, its front still in the one the wall stands in (seen).
  behind->transform().set_position({150 + CityChunkCulling::kMoverReach - 1.0f, 0, 25});
  frame();
  EXPECT_TRUE(drawn(behind));
  EXPECT_FALSE(behind->transform().Find("Lamp")->gameObject().activeSelf());
  culling->occlusion = false;
  behind->transform().set_position({215, 0, 25});
  frame();
  EXPECT_TRUE(drawn(behind)) << "without the sight test every car shows";
}

}  // namespace
}  // namespace parkade
