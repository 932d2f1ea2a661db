/*
 * Builds the garage's room out of simple meshes under one "Garage" object, and the sun beside it
 * as a root of its own. Piece places each part; Matte and Glowing make most of the materials, and
 * the walls and ceiling are a single mesh made by Room. No part of the room casts a shadow and
 * only the turntable receives one, which lets the sun's shadow region stay small.
 */
#include "content/GarageShowroom.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "content/cars/MeshKit.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace parkade {

namespace {

// The shadows flag is about receiving only; casting is off for whatever is built here.
GameObject* Piece(GameObject* parent, const char* name, const MeshRef& mesh, const MaterialRef& material,
                  glm::vec3 position, glm::vec3 scale, bool shadows) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().set_localPosition(position);
  g->transform().set_localScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = material;
  r->castShadows = false;
  r->receiveShadows = shadows;
  return g;
}

MaterialRef Matte(const char* name, glm::vec3 colour) {
  auto m = Material::Create(name, glm::vec4(colour, 1.0f));
  m->glossiness = 0.0f;
  return m;
}

// Unlit, so the sun does not change it. The emission is the colour scaled by glow: the wall
// panels' red of 0.62 at 0.35 gives 0.217.
MaterialRef Glowing(const char* name, glm::vec3 colour, float glow) {
  auto m = Material::Create(name, glm::vec4(colour, 1.0f));
  m->unlit = true;
  m->emission = colour * glow;
  return m;
}

// The four walls and the ceiling, seen from inside.
MeshRef Room(float half, float height) {
  auto m = std::make_shared<Mesh>();
  m->name = "Showroom";
  // On a wall either x or z is constant, so the first texture coordinate runs along the wall and
  // the second up it, one unit a metre.
  auto v = [](glm::vec3 p, glm::vec3 n) { return MeshVertex{p, n, {p.x + p.z, p.y}}; };
  const float h = half;
  const glm::vec3 corners[4] = {{-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}};
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the ring: the last wall runs from corner 3 back to corner 0.
    const glm::vec3 a = corners[i], b = corners[(i + 1) % 4];
    // The middle of a wall's foot, seen from the origin, points outwards; negated it is the inward
    // normal. For the first wall the middle is (0, 0, -16), which gives (0, 0, 1). This holds only
    // while the room is centred on the origin with its corners at y = 0.
    const glm::vec3 in = -glm::normalize(0.5f * (a + b));
    const glm::vec3 up(0, height, 0);
    meshkit::Quad(*m, v(a, in), v(b, in), v(b + up, in), v(a + up, in));
  }
  const glm::vec3 down(0, -1, 0), top(0, height, 0);
  meshkit::Quad(*m, v(corners[0] + top, down), v(corners[1] + top, down), v(corners[2] + top, down),
                v(corners[3] + top, down));
  m->Touch();
  return m;
}

}  // namespace

void GarageShowroom::Build(Scene& s) {
  GameObject* room = s.Create("Garage");
  const MeshRef box = Mesh::Box(), plane = Mesh::Plane(), disc = Mesh::Cylinder(48);
  // A matte floor: the car's shadow falls on the turntable, which alone takes shadows.
  Piece(room, "Floor", plane, Matte("ShowroomFloor", {0.17f, 0.18f, 0.2f}), {0, 0, 0}, {2 * kHalfSize, 1, 2 * kHalfSize},
        false);
  Piece(room, "Walls", Room(kHalfSize, kHeight), Matte("ShowroomWalls", {0.36f, 0.38f, 0.42f}), glm::vec3(0.0f),
        glm::vec3(1.0f), false);
  // Lit panels round the walls and light strips across the ceiling.
  const MaterialRef panel = Glowing("ShowroomPanel", {0.62f, 0.68f, 0.78f}, 0.35f);
  for (int side = 0; side < 4; ++side) {
    const float a = glm::half_pi<float>() * static_cast<float>(side);
    // Each quarter turn gives the direction to a wall and the one along it. Side 1 has out = (1,
    // 0, 0) and along = (0, 0, -1), so its panels stand at x = 15.95 with z from -11 to 11.
    const glm::vec3 out(std::sin(a), 0.0f, std::cos(a)), along(std::cos(a), 0.0f, -std::sin(a));
    for (int k = -2; k <= 2; ++k) {
      const glm::vec3 at = out * (kHalfSize - 0.05f) + along * (5.5f * static_cast<float>(k)) + glm::vec3(0, 4.4f, 0);
      // The absolute values keep the scale positive where a direction is negative. On side 1 the
      // size is 0.05 by 1.5 by 3.6: thin towards the wall, long beside it.
      const glm::vec3 size = glm::abs(along) * 3.6f + glm::abs(out) * 0.05f + glm::vec3(0, 1.5f, 0);
      Piece(room, "Panel", box, panel, at, size, false);
    }
  }
  // The strips run the depth of the room, 2 * 16 - 4 = 28 m long, and so end 2 m short of the
  // walls.
  const MaterialRef strip = Glowing("ShowroomStrip", {1.0f, 0.97f, 0.9f}, 0.9f);
  for (int k = -2; k <= 2; ++k)
    Piece(room, "Strip", box, strip, {5.0f * static_cast<float>(k), kHeight - 0.05f, 0}, {0.35f, 0.05f, 2 * kHalfSize - 4}, false);
  auto plinth = Material::Create("Turntable", glm::vec4(0.16f, 0.18f, 0.21f, 1.0f));
  plinth->glossiness = 0.8f;
  // Centred at half its thickness, the turntable stands on the floor with its top at 0.12. The
  // ring is 0.16 wider and half as high, so only a rim of 0.08 shows around the foot.
  Piece(room, "Turntable", disc, plinth, {0, 0.06f, 0}, {7.2f, 0.12f, 7.2f}, true);
  Piece(room, "TurntableRing", disc, Glowing("TurntableLight", {1.0f, 0.62f, 0.0f}, 0.9f), {0, 0.03f, 0},
        {7.36f, 0.06f, 7.36f}, false);

  GameObject* sun = s.Create("Sun");
  sun->transform().set_localEulerAngles({60, -35, 0});
  auto* light = sun->AddComponent<Light>();
  light->intensity = 1.05f;
  light->ambient = {0.42f, 0.44f, 0.5f};
  // Only the turntable takes shadows and the car stands still on it: the sun's map covers the
  // turntable and the car alone, drawn once for the orbiting camera, and sharper for it.
  light->shadowRegionCentre = {0.0f, 1.0f, 0.0f};
  // The turntable's radius is 3.6 and its foot lies 1 m below the region's centre, so its farthest
  // edge is about 3.74 away. A larger turntable needs a larger radius here.
  light->shadowRegionRadius = 4.5f;
}

}  // namespace parkade
