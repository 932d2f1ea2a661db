// The city the levels are driven in: its lights show what the traffic obeys, nothing solid
// stands on a carriageway, and the traffic has looks of its own.
#include <gtest/gtest.h>

#include <set>

#include "city/TrafficLightHolder.h"
#include "content/CarTemplates.h"
#include "content/city/CityBuild.h"
#include "content/city/CityWorldBuilder.h"
#include "content/city/TrafficCarTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/TrafficCarRig.h"

namespace parkade {
namespace {

class CityWorldTest : public ::testing::Test {
 protected:
  CityWorldTest() : net_(CityNetwork::Load(CityMapLoader::DefaultPath())) {
    engine_.AddSystem(std::make_unique<PhysicsWorld>());
    city_ = GameObject::Create("City");
    CityWorldBuilder::Build(*city_, net_, {.parkedCars = false});
  }
  void Step() { engine_.RunFrame(Time::kFixedStep); }
  std::vector<TrafficLightHolder*> Lights() const {
    return city_->GetComponentsInChildren<TrafficLightHolder>(true);
  }
  Engine engine_;
  std::shared_ptr<CityNetwork> net_;
  GameObject* city_ = nullptr;
};

TEST_F(CityWorldTest, EveryLightShowsTheSignalTheTrafficObeys) {
  const LaneGraph& g = net_->graph();
  int signalled = 0;
  for (const Approach& a : g.approaches()) signalled += g.intersections()[a.node].control == NodeControl::Signal;
  auto lights = Lights();
  ASSERT_EQ(static_cast<int>(lights.size()), signalled);
  std::set<int> approaches;
  int changes = 0;
  std::vector<TrafficLightHolder::Lamp> before(lights.size());
  for (int step = 0; step < 40 * 50; step += 25) {
    net_->clock().set_time(static_cast<float>(step) * Time::kFixedStep);
    Step();
    for (std::size_t i = 0; i < lights.size(); ++i) {
      TrafficLightHolder& l = *lights[i];
      approaches.insert(l.approach);
      EXPECT_EQ(l.gameObject().tag(), "light");
      const int lit = l.red->activeSelf() + l.yellow->activeSelf() + l.green->activeSelf();
      EXPECT_EQ(lit, 1);
      const Signal s = net_->Light(l.approach).signal;
      const TrafficLightHolder::Lamp want = s == Signal::Red      ? TrafficLightHolder::Lamp::Red
                                            : s == Signal::Yellow ? TrafficLightHolder::Lamp::Yellow
                                                                  : TrafficLightHolder::Lamp::Green;
      EXPECT_EQ(l.lit(), want) << l.gameObject().name();
      changes += step > 0 && before[i] != l.lit();
      before[i] = l.lit();
    }
  }
  EXPECT_EQ(static_cast<int>(approaches.size()), signalled);
  EXPECT_GT(changes, signalled) << "the lamps hardly change";
}

TEST_F(CityWorldTest, LampsReadWithoutColourRedOnTopGreenAtTheBottomEachItsOwnShape) {
  for (TrafficLightHolder* l : Lights()) {
    const float r = l->red->transform().position().y, y = l->yellow->transform().position().y,
                g = l->green->transform().position().y;
    EXPECT_GT(r, y);
    EXPECT_GT(y, g);
    // Square, diamond (the square turned), disc: three different placements of the lens.
    const glm::quat qr = l->red->transform().rotation(), qy = l->yellow->transform().rotation(),
                    qg = l->green->transform().rotation();
    EXPECT_LT(std::abs(glm::dot(qr, qy)), 0.999f);
    EXPECT_LT(std::abs(glm::dot(qr, qg)), 0.999f);
    // The light faces the drivers who come up to its line.
    const Approach& a = net_->graph().approaches()[l->approach];
    const glm::vec3 toLine = glm::vec3(a.stopLine.x, 0, a.stopLine.y) - l->red->transform().position();
    EXPECT_LT(glm::length(glm::vec2(toLine.x, toLine.z)), a.width + 4.0f);
  }
}

TEST_F(CityWorldTest, NothingSolidStandsOnACarriageway) {
  // Every static box of the city against points along every lane and through every box.
  struct Solid {
    glm::mat4 toLocal;
    glm::vec3 half, centre;
    std::string name;
  };
  std::vector<Solid> solids;
  for (BoxCollider* box : city_->GetComponentsInChildren<BoxCollider>()) {
    if (box->isTrigger() || box->gameObject().name() == "Ground") continue;
    const Transform& t = box->transform();
    const glm::mat4 world = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    const glm::vec3 at = t.position(), size = box->size();
    solids.push_back({glm::inverse(world), 0.5f * size, box->center(),
                      "a box " + std::to_string(size.x) + " x " + std::to_string(size.z) + " at " +
                          std::to_string(at.x) + ", " + std::to_string(at.z)});
  }
  ASSERT_GT(solids.size(), 1000u);
  auto blocked = [&](glm::vec2 p) -> const Solid* {
    for (const Solid& s : solids) {
      const glm::vec3 local = glm::vec3(s.toLocal * glm::vec4(p.x, 0.5f, p.y, 1.0f)) - s.centre;
      // A car is 1.8 m wide: keep 0.9 m clear either side of the lane's centre.
      if (std::abs(local.x) < s.half.x + 0.9f && std::abs(local.z) < s.half.z + 0.9f && std::abs(local.y) < s.half.y + 0.5f)
        return &s;
    }
    return nullptr;
  };
  int hits = 0;
  const LaneGraph& g = net_->graph();
  auto check = [&](const LanePath& path, const std::string& what) {
    for (float s = 0.0f; s < path.length(); s += 4.0f)
      if (const Solid* hit = blocked(path.PointAt(s)); hit && ++hits < 5)
        ADD_FAILURE() << what << " at s=" << s << " runs into " << hit->name;
  };
  for (const Lane& l : g.lanes()) check(l.path, g.LaneName(l.id));
  for (const Connection& c : g.connections()) check(c.path, "connection " + g.LaneName(c.from) + " -> " + g.LaneName(c.to));
  EXPECT_EQ(hits, 0);
}

// There is no grass under the city: its roads, pavements and lots must cover every bit of it
// (a gap would show the sky through the ground). The streets' upward faces, rasterised onto a
// metre grid, against every point of the blocks' span.
TEST_F(CityWorldTest, StreetsPavementsAndLotsCoverTheWholeCity) {
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const MapBlock& block : net_->map().blocks)
    for (glm::vec2 p : block.outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  constexpr float kCell = 1.0f;
  const glm::ivec2 n(glm::ceil((hi - lo) / kCell));
  std::vector<char> covered(static_cast<std::size_t>(n.x * n.y), 0);
  GameObject* streets = &city_->transform().Find("Streets")->gameObject();
  for (const MeshRenderer* r : streets->GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh& m = *r->mesh;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
      const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                      c = m.vertices[m.indices[i + 2]].position;
      if (glm::cross(b - a, c - a).y == 0.0f) continue;  // kerb faces
      const glm::vec2 p[3] = {{a.x, a.z}, {b.x, b.z}, {c.x, c.z}};
      const glm::ivec2 c0 = glm::max(glm::ivec2(glm::floor((glm::min(p[0], glm::min(p[1], p[2])) - lo) / kCell)), glm::ivec2(0));
      const glm::ivec2 c1 = glm::min(glm::ivec2(glm::floor((glm::max(p[0], glm::max(p[1], p[2])) - lo) / kCell)), n - 1);
      const float area = city_geo::Cross(p[1] - p[0], p[2] - p[0]);
      for (int z = c0.y; z <= c1.y; ++z)
        for (int x = c0.x; x <= c1.x; ++x) {
          const glm::vec2 q = lo + (glm::vec2(x, z) + 0.5f) * kCell;
          // Inside, edges included, whichever way the triangle winds.
          const float w0 = city_geo::Cross(p[1] - p[0], q - p[0]) * area, w1 = city_geo::Cross(p[2] - p[1], q - p[1]) * area,
                      w2 = city_geo::Cross(p[0] - p[2], q - p[2]) * area;
          if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) covered[static_cast<std::size_t>(x + z * n.x)] = 1;
        }
    }
  }
  int holes = 0;
  for (int z = 0; z < n.y; ++z)
    for (int x = 0; x < n.x; ++x)
      if (!covered[static_cast<std::size_t>(x + z * n.x)] && ++holes <= 5)
        ADD_FAILURE() << "nothing covers the ground at " << lo.x + (x + 0.5f) * kCell << ", " << lo.y + (z + 0.5f) * kCell;
  EXPECT_EQ(holes, 0);
}

// The buildings' walls are cut at the height nothing that throws a shadow reaches, so what is
// above the cut is drawn without the shadow lookup (a taller tree or post would bring the
// lookup back to every wall in its chunk).
TEST_F(CityWorldTest, NoShadowCasterReachesTheBuildingsAboveTheirCut) {
  const float cut = CityWorldBuilder::kShadowTop;
  for (const MeshRenderer* r : city_->GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->castShadows) continue;
    const glm::mat4 m = r->transform().localToWorldMatrix();
    const glm::vec3 lo = r->mesh->boundsMin(), hi = r->mesh->boundsMax();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
      EXPECT_LT((m * glm::vec4(corner, 1.0f)).y, cut) << r->gameObject().name() << " " << r->mesh->name;
    }
  }
  // A chunk's walls of one material above the cut have a mesh of their own, but for a little
  // (a gable rising to the ridge stays with its eaves).
  int above = 0;
  for (const MeshRenderer* r : city_->transform().Find("Buildings")->gameObject().GetComponentsInChildren<MeshRenderer>(true)) {
    const Mesh& mesh = *r->mesh;
    if (mesh.name.rfind("Roofs", 0) == 0) continue;  // roofs face up: seldom seen from the street
    if (mesh.boundsMin().y >= cut) {
      ++above;
      continue;
    }
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
      if (std::min(a.y, std::min(b.y, c.y)) >= cut) area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    EXPECT_LT(area, CityWorldBuilder::kSplitArea) << mesh.name;
  }
  EXPECT_GT(above, 0) << "the walls above the cut have meshes of their own";
}

TEST(TrafficCarLooks, FiveKindsOfTheirOwnWithWheelsLampsAndAKinematicBody) {
  Engine engine;
  TrafficCarTemplates::RegisterAll();
  CarTemplates::RegisterAll();
  // Nothing of theirs is painted with a garage car's materials.
  std::set<const Material*> garage;
  for (int i = 0; i < CarTemplates::kCount; ++i)
    for (MeshRenderer* r : Resources::Load(CarTemplates::Path(i))->GetComponentsInChildren<MeshRenderer>(true))
      garage.insert(r->material.get());
  std::set<std::pair<int, int>> kinds;
  for (const Ref<GameObject>& look : TrafficCarTemplates::Load()) {
    ASSERT_TRUE(look);
    EXPECT_EQ(look->tag(), "Trafic");
    auto* rig = look->GetComponent<TrafficCarRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->wheels.size(), 4u);
    EXPECT_TRUE(rig->brakeLights && rig->leftIndicator && rig->rightIndicator);
    EXPECT_FALSE(rig->brakeLights->activeSelf());
    EXPECT_TRUE(look->GetComponent<Rigidbody>()->isKinematic());
    const std::pair<int, int> size{static_cast<int>(rig->width * 10), static_cast<int>((rig->length - 0.1f) * 10)};
    for (MeshRenderer* r : look->GetComponentsInChildren<MeshRenderer>(true))
      EXPECT_EQ(garage.count(r->material.get()), 0u) << look->name() << " wears " << r->material->name;
    kinds.insert(size);
  }
  EXPECT_GE(kinds.size(), 5u);
}

}  // namespace
}  // namespace parkade
