#include "content/city/CityWorldBuilder.h"

#include "content/city/CityBlockBuilder.h"
#include "content/city/CityBuild.h"
#include "content/city/CityChunkCulling.h"
#include "content/city/CityFurnitureBuilder.h"
#include "content/city/CityRoadBuilder.h"
#include "content/city/TrafficCarTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/traffic/TrafficCarRig.h"

#include <glm/gtc/matrix_transform.hpp>

namespace parkade {

namespace {

void Ground(CityBuild& b, GameObject& parent) {
  GameObject* ground = GameObject::Create("Ground", &parent);
  auto* box = ground->AddComponent<BoxCollider>();
  box->set_size({2400.0f, 1.0f, 2400.0f});
  box->set_center({0.0f, -0.5f, 0.0f});
  // Grass beyond the city, in tiles so each lies in its own chunk and is culled with it. None
  // under the city: its roads, pavements and lots cover all of it, and grass drawn beneath
  // them would be paid for again in every pixel of the ground.
  glm::vec2 lo(1e9f), hi(-1e9f);
  for (const MapBlock& block : b.net->map().blocks)
    for (glm::vec2 p : block.outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
  for (float x = -1200.0f; x < 1200.0f; x += 150.0f)
    for (float z = -1200.0f; z < 1200.0f; z += 150.0f) {
      if (x >= lo.x && x + 150.0f <= hi.x && z >= lo.y && z + 150.0f <= hi.y) continue;
      b.streets.At({x + 75.0f, z + 75.0f});
      b.streets.Flat(b.look.grass, {{x, z}, {x + 150, z}, {x + 150, z + 150}, {x, z + 150}}, -0.02f, 6.0f);
    }
}

// Parked cars are still: their looks go into the chunk meshes (a few draws for all of them)
// and each gets one solid box. Their tyres, half hidden under the body and never turning, have
// fewer sides than a moving car's: with hundreds of cars in the car parks the round tyres
// were half of all the city's triangles.
void ParkedCars(CityBuild& b) {
  const std::vector<Ref<GameObject>> looks = TrafficCarTemplates::Load();
  if (looks.empty()) return;
  static const MeshRef tyre = Mesh::Cylinder(10);
  for (const CityBuild::Parked& p : b.parked) {
    const GameObject* look = looks[static_cast<std::size_t>(b.Pick(static_cast<int>(looks.size())))].get();
    const auto* rig = look ? look->GetComponent<TrafficCarRig>() : nullptr;
    if (!rig || rig->length > 6.0f) continue;  // no buses in the bays
    const glm::mat4 place = glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(p.pos.x, 0.155f, p.pos.y)), p.yaw,
                                        glm::vec3(0, 1, 0));
    const glm::mat4 toRoot = glm::inverse(look->transform().localToWorldMatrix());
    b.green.At(p.pos);
    for (const MeshRenderer* r : look->GetComponentsInChildren<MeshRenderer>())
      // Hubs hide inside the tyres of a car that never rolls.
      if (r->mesh && r->material && r->gameObject().name() != "Hub")
        b.green.Place(r->material, r->gameObject().name() == "Tyre" ? *tyre : *r->mesh,
                      place * toRoot * r->transform().localToWorldMatrix());
    b.Solid(p.pos, 0.155f, {rig->width, 1.4f, rig->length}, p.yaw);
  }
}

}  // namespace

void CityWorldBuilder::Build(GameObject& parent, const std::shared_ptr<CityNetwork>& net,
                             const CityWorldOptions& options) {
  GameObject* colliders = GameObject::Create("Colliders", &parent);
  CityBuild b(net, CityLook::Get(), parent, *colliders);
  b.buildings.SplitAt(kShadowTop, kSplitArea);
  b.buildings.ShadeFacingAway(options.sun);
  Ground(b, parent);
  CityRoadBuilder::Build(b);
  CityBlockBuilder::Build(b);
  GameObject* lights = GameObject::Create("Lights", &parent);
  CityFurnitureBuilder::Build(b, *lights, options);
  if (options.parkedCars) ParkedCars(b);
  auto* culling = parent.AddComponent<CityChunkCulling>();
  culling->sight = b.sight;
  culling->halfDiagonal = 0.7072f * b.streets.chunkSize();
  b.streets.Build(*GameObject::Create("Streets", &parent), "Streets", false, 0.0f, culling);
  // Buildings throw no shadows: in the narrow streets they would darken the whole view and cost
  // the most of any shadow pass.
  GameObject* buildings = GameObject::Create("Buildings", &parent);
  b.buildings.Build(*buildings, "Buildings", false, 0.0f, culling);
  b.roofs.Build(*buildings, "Roofs", false, 0.0f, culling);
  // Level of detail: trees, parked cars and yards within 300 m, posts and signs within 200 m.
  b.green.Build(*GameObject::Create("Green", &parent), "Green", true, 300.0f, culling);
  b.furniture.Build(*GameObject::Create("Furniture", &parent), "Furniture", true, 200.0f, culling);
}

}  // namespace parkade
