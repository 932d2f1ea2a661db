#include "content/city/CityFurnitureBuilder.h"

#include <cmath>

#include "city/TrafficLightHolder.h"
#include "content/city/CityBlockBuilder.h"
#include "content/city/CityBuild.h"
#include "content/city/CityGreenBuilder.h"
#include "content/city/CityRoadBuilder.h"
#include "content/city/CityWorldBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace parkade {

using namespace city_geo;

namespace {

const MeshRef& Cylinder() {
  static const MeshRef m = Mesh::Cylinder(10);
  return m;
}
// Posts and poles are a hand's width across: six sides look as round as ten.
const MeshRef& Post() {
  static const MeshRef m = Mesh::Cylinder(6);
  return m;
}
const MeshRef& Cube() {
  static const MeshRef m = Mesh::Box();
  return m;
}

glm::quat Facing(glm::vec2 dir) { return glm::angleAxis(YawOf(dir), glm::vec3(0, 1, 0)); }

// A lit lens: an object of its own so the light can switch it; `shape` 0 square, 1 diamond,
// 2 disc, facing `face` (ground direction), standing at `at`.
GameObject* Lamp(GameObject& parent, const char* name, int shape, const MaterialRef& m, glm::vec3 at, glm::vec2 face) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().set_position(at);
  glm::quat rot = Facing(face);
  glm::vec3 scale(0.22f, 0.22f, 0.04f);
  MeshRef mesh = Cube();
  if (shape == 1) rot = rot * glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1)), scale = {0.19f, 0.19f, 0.04f};
  if (shape == 2) {
    mesh = Cylinder();
    rot = rot * glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
    scale = {0.25f, 0.04f, 0.25f};
  }
  g->transform().set_rotation(rot);
  g->transform().set_localScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = m;
  r->castShadows = false;
  g->SetActive(false);
  return g;
}

void TrafficLight(CityBuild& b, GameObject& lights, const Approach& a, const CityWorldOptions& options) {
  const CityLook& k = b.look;
  const glm::vec2 face = -a.dir;  // towards the drivers coming up to the line
  const glm::vec2 pole = a.light;
  b.furniture.At(pole);
  b.furniture.Place(k.darkMetal, *Post(), {pole.x, 1.8f, pole.y}, 0.0f, {0.14f, 3.6f, 0.14f});
  const glm::vec2 head = pole + face * 0.12f;
  const float yaw = YawOf(face);
  b.furniture.Box(k.housing, head, 2.35f, {0.42f, 1.2f, 0.28f}, yaw);
  b.furniture.Box(k.housing, head - face * 0.05f, 2.25f, {0.62f, 1.4f, 0.04f}, yaw);  // back plate
  const float heights[3] = {3.32f, 2.95f, 2.58f};
  const glm::vec2 lens = head + face * 0.15f;
  for (float h : heights) {
    b.furniture.Place(k.lensOff, *Cylinder(), {lens.x, h, lens.y}, yaw, {0.26f, 0.02f, 0.26f});
    // Turn the flat disc to face the drivers: a cylinder stands along y.
  }
  b.Solid(pole, 0.0f, {0.25f, 3.6f, 0.25f}, 0.0f);

  GameObject* root = GameObject::Create("Light " + b.net->graph().intersections()[a.node].id + " " + std::to_string(a.id), &lights);
  root->set_tag("light");
  root->transform().set_position({a.stopLine.x, 0.0f, a.stopLine.y});
  root->transform().set_rotation(Facing(a.dir));
  auto* holder = root->AddComponent<TrafficLightHolder>();
  holder->approach = a.id;
  holder->network = b.net;
  const glm::vec2 front = lens + face * 0.03f;
  holder->red = Lamp(*root, "red", 0, k.lampRed, {front.x, heights[0], front.y}, face);
  holder->yellow = Lamp(*root, "yellow", 1, k.lampYellow, {front.x, heights[1], front.y}, face);
  holder->green = Lamp(*root, "green", 2, k.lampGreen, {front.x, heights[2], front.y}, face);
  if (options.lightTriggers) {
    // Across the approach's lanes, from just before the line into the box; clear of the centre
    // line by a metre, so a car turning out of the box into the lanes beside it is not caught.
    auto* zone = root->AddComponent<BoxCollider>();
    zone->set_isTrigger(true);
    zone->set_size({a.width - 1.0f, 3.0f, 6.0f});
    zone->set_center({0.5f, 1.5f, 2.0f});
  }
}

void LimitSign(CityBuild& b, const SpeedSign& s) {
  const CityLook& k = b.look;
  const glm::vec2 face = -s.facing;
  b.furniture.At(s.pos);
  b.furniture.Place(k.metal, *Post(), {s.pos.x, 1.2f, s.pos.y}, 0.0f, {0.07f, 2.4f, 0.07f});
  const glm::vec2 r = Right(face) * 0.32f;
  const glm::vec2 c = s.pos + face * 0.05f;
  const glm::vec3 a(c.x - r.x, 1.95f, c.y - r.y), e(c.x + r.x, 1.95f, c.y + r.y);
  const glm::vec3 up(0.0f, 0.64f, 0.0f);
  const MaterialRef& plate = s.kmh == 30 ? k.sign30 : k.sign50;
  // The face, read from the road; texture u runs left to right as the driver sees it.
  b.furniture.Quad(plate, e, a, a + up, e + up, glm::vec3(face.x, 0, face.y), {0, 1}, {1, 1}, {1, 0}, {0, 0});
  b.furniture.Place(k.signBack, *Cylinder(), {s.pos.x, 2.27f, s.pos.y}, YawOf(face), {0.62f, 0.03f, 0.62f});
  b.Solid(s.pos, 0.0f, {0.12f, 2.4f, 0.12f}, 0.0f);
}

void StreetLamp(CityBuild& b, glm::vec2 at, glm::vec2 toRoad) {
  const CityLook& k = b.look;
  b.furniture.At(at);
  b.furniture.Place(k.darkMetal, *Post(), {at.x, 3.5f, at.y}, 0.0f, {0.16f, 7.0f, 0.16f});
  const glm::vec2 arm = at + toRoad * 0.9f;
  b.furniture.Box(k.darkMetal, arm, 6.9f, {0.08f, 0.08f, 1.8f}, YawOf(toRoad));
  b.furniture.Box(k.metal, at + toRoad * 1.7f, 6.75f, {0.35f, 0.18f, 0.6f}, YawOf(toRoad));
  b.Solid(at, 0.0f, {0.22f, 7.0f, 0.22f}, 0.0f);
}

void AlongKerbs(CityBuild& b) {
  const LaneGraph& g = b.net->graph();
  for (const MapBlock& block : b.net->map().blocks) {
    std::vector<glm::vec2> kerb;
    CityBlockBuilder::Lot(b, block, &kerb);
    if (Area(kerb) < 0.0f) std::reverse(kerb.begin(), kerb.end());
    for (std::size_t i = 0; i < kerb.size(); ++i) {
      const glm::vec2 a = kerb[i], e = kerb[(i + 1) % kerb.size()];
      const float len = glm::distance(a, e);
      if (len < 30.0f) continue;
      const glm::vec2 dir = (e - a) / len, toRoad = Right(dir);  // counter-clockwise: the road is right
      const glm::vec2 mid = 0.5f * (a + e);
      bool avenue = false;
      for (const RoadInfo& r : g.roads())
        if (r.lanes > 1 && r.centre.Project(mid + toRoad * 4.0f).distance < r.halfWidth + 1.0f) avenue = true;
      for (float s = 12.0f; s < len - 10.0f; s += 34.0f) StreetLamp(b, a + dir * s - toRoad * 0.6f, toRoad);
      if (avenue && block.use == "buildings")
        for (float s = 29.0f; s < len - 12.0f; s += 17.0f)
          CityGreenBuilder::Tree(b, a + dir * s - toRoad * 1.6f, 0.75f);
    }
  }
}

}  // namespace

void CityFurnitureBuilder::Build(CityBuild& b, GameObject& lights, const CityWorldOptions& options) {
  const LaneGraph& g = b.net->graph();
  for (const Approach& a : g.approaches())
    if (g.intersections()[a.node].control == NodeControl::Signal) TrafficLight(b, lights, a, options);
  for (const SpeedSign& s : g.signs()) LimitSign(b, s);
  AlongKerbs(b);
}

}  // namespace parkade
