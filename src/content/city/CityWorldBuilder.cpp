#include "content/city/CityWorldBuilder.h"

#include "content/city/CityBlockBuilder.h"
#include "content/city/CityBuild.h"
#include "content/city/CityFurnitureBuilder.h"
#include "content/city/CityRoadBuilder.h"
#include "content/city/TrafficCarTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"

namespace parkade {

namespace {

void Ground(CityBuild& b, GameObject& parent) {
  GameObject* ground = GameObject::Create("Ground", &parent);
  auto* box = ground->AddComponent<BoxCollider>();
  box->set_size({2400.0f, 1.0f, 2400.0f});
  box->set_center({0.0f, -0.5f, 0.0f});
  // Grass beyond the city, in tiles so each lies in its own chunk and is culled with it.
  for (float x = -1200.0f; x < 1200.0f; x += 150.0f)
    for (float z = -1200.0f; z < 1200.0f; z += 150.0f) {
      b.green.At({x + 75.0f, z + 75.0f});
      b.green.Flat(b.look.grass, {{x, z}, {x + 150, z}, {x + 150, z + 150}, {x, z + 150}}, -0.02f, 6.0f);
    }
}

void ParkedCars(CityBuild& b, GameObject& parent) {
  GameObject* parked = GameObject::Create("Parked", &parent);
  const std::vector<Ref<GameObject>> looks = TrafficCarTemplates::Load();
  if (looks.empty()) return;
  for (const CityBuild::Parked& p : b.parked) {
    const GameObject* look = looks[static_cast<std::size_t>(b.Pick(static_cast<int>(looks.size())))].get();
    if (!look || look->name() == "Car-4") continue;  // no buses in the bays
    GameObject* car = Instantiate(look, glm::vec3(p.pos.x, 0.155f, p.pos.y),
                                  glm::angleAxis(p.yaw, glm::vec3(0, 1, 0)), &parked->transform());
    car->set_tag("Untagged");  // a parked car is in the way, not traffic
  }
}

}  // namespace

void CityWorldBuilder::Build(GameObject& parent, const std::shared_ptr<CityNetwork>& net,
                             const CityWorldOptions& options) {
  GameObject* colliders = GameObject::Create("Colliders", &parent);
  CityBuild b(net, CityLook::Get(), parent, *colliders);
  Ground(b, parent);
  CityRoadBuilder::Build(b);
  CityBlockBuilder::Build(b);
  GameObject* lights = GameObject::Create("Lights", &parent);
  CityFurnitureBuilder::Build(b, *lights, options);
  b.streets.Build(*GameObject::Create("Streets", &parent), "Streets", false);
  b.buildings.Build(*GameObject::Create("Buildings", &parent), "Buildings");
  b.green.Build(*GameObject::Create("Green", &parent), "Green");
  b.furniture.Build(*GameObject::Create("Furniture", &parent), "Furniture");
  if (options.parkedCars) ParkedCars(b, parent);
}

}  // namespace parkade
