/*
 * Builds the meshes, materials and game objects that a level is put together from. Obstacle is the
 * main path: it settles the size, creates a tagged object and hangs visuals and a box collider on
 * it, leaving parked cars to CarBody. Most mesh and material makers keep their results in static
 * maps, so equal arguments return the same shared object, and a change to it shows wherever it is
 * used. PlaneAround and PlaceGlow build anew on each call. Box visuals are raised by half their
 * height to stand on the ground, while Cone meshes already start at their foot.
 */
#include "content/levels/LevelPieces.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstdio>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/CarShapes.h"
#include "content/cars/ContactShadow.h"
#include "content/cars/WheelMeshes.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/TexturePainter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

using Key3 = std::tuple<float, float, float>;

// A small deterministic hash noise, so the textures look the same on every run.
float Noise(int x, int y, unsigned seed) {
  // Unsigned arithmetic wraps by definition, so the large products are well defined and the same
  // on every platform with 32-bit unsigned.
  unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps the low ten bits, 0 to 1023, which gives 0 to 1 with both ends included.
  return static_cast<float>((h ^ (h >> 16)) & 1023u) / 1023.0f;
}

std::shared_ptr<Texture> MakeTexture(const std::string& name, int w, int h,
                                     const std::function<glm::vec4(int, int)>& pixel) {
  auto t = std::make_shared<Texture>(name, w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, pixel(x, y));
  // Comes after the last SetPixel, so it covers the finished picture.
  t->Touch();
  return t;
}

std::shared_ptr<Texture> StripeTexture(const std::string& name, glm::vec4 a, glm::vec4 b) {
  // Diagonal bands 16 texels wide. A pair of bands takes 32 texels, which divides 64, so the
  // pattern meets itself at the edges when it repeats.
  return MakeTexture(name, 64, 64, [&](int x, int y) { return ((x + y) / 16) % 2 == 0 ? a : b; });
}

// The name is the whole key: make runs for the first request, and a later call with the same name
// gets that first material even if its make would build another.
MaterialRef Cached(const std::string& name, const std::function<MaterialRef()>& make) {
  static std::map<std::string, MaterialRef> cache;
  auto it = cache.find(name);
  if (it != cache.end()) return it->second;
  // The right side of an assignment is evaluated first, so if make throws, no empty entry is left
  // behind in the map.
  return cache[name] = make();
}

}  // namespace

// Takes 0xRRGGBB; alpha is separate. 0x3DDC84 gives 61, 220 and 132 out of 255, about (0.24, 0.86,
// 0.52).
glm::vec4 LevelPieces::Hex(unsigned rgb, float alpha) {
  return {((rgb >> 16) & 255u) / 255.0f, ((rgb >> 8) & 255u) / 255.0f, (rgb & 255u) / 255.0f, alpha};
}

glm::quat LevelPieces::Yaw(float degrees) { return QuatFromEuler(glm::vec3(0.0f, degrees, 0.0f)); }

// Cached by the exact size, so pieces of equal size share one mesh. Callers must not edit the
// vertices they get back.
MeshRef LevelPieces::Box(const glm::vec3& size) {
  static std::map<Key3, MeshRef> cache;
  const Key3 key{size.x, size.y, size.z};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  m->Append(*Mesh::Box(), glm::scale(glm::mat4(1.0f), size));
  return cache[key] = m;
}

// A cone whose two diameters agree: the ratio is 1 and the slope 0, so the sides stay upright. It
// shares Cone's cache.
MeshRef LevelPieces::Cylinder(float diameter, float height) { return Cone(diameter, diameter, height); }

MeshRef LevelPieces::Cone(float baseDiameter, float topDiameter, float height) {
  static std::map<Key3, MeshRef> cache;
  const Key3 key{baseDiameter, topDiameter, height};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto m = std::make_shared<Mesh>();
  m->name = "Cone";
  // The unit cylinder (y -0.5..0.5) lifted to stand on the origin, its top ring narrowed.
  m->Append(*Mesh::Cylinder(20), glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, height * 0.5f, 0.0f)) *
                                     glm::scale(glm::mat4(1.0f), glm::vec3(baseDiameter, height, baseDiameter)));
  // How far the top ring is drawn in. A base of 0 has no ratio, and 1 avoids the division.
  const float ratio = baseDiameter > 0.0f ? topDiameter / baseDiameter : 1.0f;
  // How much the radius shrinks for each metre of height, which is the upward part of the side
  // normals. A cone 0.45 wide below, 0.081 above and 0.75 high gives 0.1845 / 0.75 = 0.246. The
  // lower bound on the height avoids dividing by zero.
  const float slope = (baseDiameter - topDiameter) * 0.5f / std::max(height, 1e-3f);
  for (auto& v : m->vertices) {
    // The vertices lie at 0 or at the full height by now, so half the height separates the two
    // rings.
    if (v.position.y > height * 0.5f) {
      v.position.x *= ratio;
      v.position.z *= ratio;
    }
    // Side normals are level and pass the test; the caps point straight up or down and keep
    // theirs.
    if (std::fabs(v.normal.y) < 0.5f) v.normal = glm::normalize(glm::vec3(v.normal.x, slope, v.normal.z));
  }
  m->Touch();
  return cache[key] = m;
}

MeshRef LevelPieces::Plane(const glm::vec2& size, float tilesPerMetre) {
  static std::map<Key3, MeshRef> cache;
  const Key3 key{size.x, size.y, tilesPerMetre};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  m->Append(*Mesh::Plane(1.0f), glm::scale(glm::mat4(1.0f), glm::vec3(size.x, 1.0f, size.y)));
  // At 0 or below the texture is stretched once over the whole plane. Otherwise it repeats by the
  // metre: 10 m at 0.5 tiles a metre is 5 repeats.
  if (tilesPerMetre > 0.0f)
    for (auto& v : m->vertices) v.uv *= glm::vec2(size.x, size.y) * tilesPerMetre;
  return cache[key] = m;
}

MeshRef LevelPieces::PlaneAround(const glm::vec2& size, float tilesPerMetre, glm::vec2 holeMin, glm::vec2 holeMax) {
  const glm::vec2 half = size * 0.5f;
  // Keeps the hole within the plane. The second clamp starts from holeMin, so a hole given the
  // wrong way round shrinks to nothing instead of making strips that overlap.
  holeMin = glm::clamp(holeMin, -half, half);
  holeMax = glm::clamp(holeMax, holeMin, half);
  auto m = std::make_shared<Mesh>();
  m->name = "PlaneAround";
  // Plane's mapping: u from the -x edge, v from the +z edge, tilesPerMetre repeats a metre.
  auto vertex = [&](float x, float z) {
    const glm::vec2 uv = tilesPerMetre > 0.0f ? glm::vec2(x + half.x, half.y - z) * tilesPerMetre
                                              : glm::vec2((x + half.x) / size.x, (half.y - z) / size.y);
    return MeshVertex{{x, 0.0f, z}, {0.0f, 1.0f, 0.0f}, uv};
  };
  // A strip from (x0, z0) to (x1, z1), wound as Plane's quad is (counter-clockwise from above).
  auto strip = [&](float x0, float z0, float x1, float z1) {
    // A hole touching an edge leaves a strip with no width there, which is dropped.
    if (x1 - x0 <= 0.0f || z1 - z0 <= 0.0f) return;
    // Taken before the four corners are added, so the indices below point at this strip's own
    // vertices.
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    for (const glm::vec2 c : {glm::vec2(x0, z1), glm::vec2(x1, z1), glm::vec2(x1, z0), glm::vec2(x0, z0)})
      m->vertices.push_back(vertex(c.x, c.y));
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m->indices.push_back(base + i);
  };
  // The first two strips take the full width and the last two just the depth of the hole, so none
  // overlap. A 10 by 10 plane with a 2 by 4 hole in the middle gives two strips of 10 by 3 and two
  // of 4 by 4: 92 square metres, which is 100 less 8.
  strip(-half.x, holeMax.y, half.x, half.y);          // beyond the hole's +z side, full width
  strip(-half.x, -half.y, half.x, holeMin.y);         // before its -z side
  strip(-half.x, holeMin.y, holeMin.x, holeMax.y);    // its -x side
  strip(holeMax.x, holeMin.y, half.x, holeMax.y);     // its +x side
  m->Touch();
  return m;
}

// One square of paving, from its corner at the origin to (w, -h), its texture laid from that
// corner: u along x, v along -z, one repeat every `step` metres (as Plane lays it).
MeshRef PavingSquare(float w, float h, float step) {
  static std::map<Key3, MeshRef> cache;
  const Key3 key{w, h, step};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto m = std::make_shared<Mesh>();
  m->name = "Paving";
  m->Append(*Mesh::Plane(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0.5f * w, 0.0f, -0.5f * h)) *
                                    glm::scale(glm::mat4(1.0f), glm::vec3(w, 1.0f, h)));
  // Measured from the corner in repeats, not stretched to the square. A square longer than step
  // runs on past 1, so with a repeating texture its overhang shows the same part of the picture as
  // the square beneath it.
  for (auto& v : m->vertices) v.uv = glm::vec2(v.position.x, -v.position.z) / step;
  m->Touch();
  return cache[key] = m;
}

GameObject* LevelPieces::Paving(GameObject& parent, const std::string& name, const glm::vec2& size,
                                float tilesPerMetre, MaterialRef material, const glm::vec3& at) {
  GameObject* paving = GameObject::Create(name, &parent);
  paving->transform().set_localPosition(at);
  // Needs tilesPerMetre above 0, unlike Plane, because the squares are one repeat long.
  const float step = 1.0f / tilesPerMetre;
  // The small margin keeps rounding from adding a sliver: 20 m in steps of 5 m must give 4 squares
  // even if the division lands just above 4. The max keeps one square for a pad shorter than the
  // margin.
  const int across = std::max(1, static_cast<int>(std::ceil(size.x / step - 1e-3f)));
  const int along = std::max(1, static_cast<int>(std::ceil(size.y / step - 1e-3f)));
  // Laying starts at the -x, +z corner and goes towards +x and -z, the directions in which
  // PavingSquare extends.
  const glm::vec2 corner(-0.5f * size.x, 0.5f * size.y);
  for (int j = 0; j < along; ++j) {
    for (int i = 0; i < across; ++i) {
      // Every square but the last of a row or column runs on under the next one.
      const float w = i + 1 < across ? step + kPavingOverlap : size.x - step * static_cast<float>(i);
      const float h = j + 1 < along ? step + kPavingOverlap : size.y - step * static_cast<float>(j);
      const glm::vec3 pos(corner.x + step * static_cast<float>(i), 0.0f, corner.y - step * static_cast<float>(j));
      Visual(*paving, "Square", PavingSquare(w, h, step), material, pos);
    }
  }
  return paving;
}

MaterialRef LevelPieces::Paint(const std::string& name, const glm::vec4& color, bool unlit) {
  char key[96];
  // Name, colour and unlit flag all go into the key, so one name can serve many colours. Colours
  // that agree to three decimals share a material.
  std::snprintf(key, sizeof key, "%s/%.3f,%.3f,%.3f,%.3f/%d", name.c_str(), color.r, color.g, color.b, color.a, unlit);
  return Cached(key, [&] {
    auto m = Material::Create(name, color);
    // An alpha a hair below 1 still counts as opaque.
    m->transparent = color.a < 0.999f;
    m->unlit = unlit;
    return m;
  });
}

MaterialRef LevelPieces::Asphalt() {
  return Cached("Asphalt", [] {
    const auto grain = MakeTexture("Asphalt", 128, 128, [](int x, int y) {
      // Two grains together: a strong one that changes at each texel and a faint one that integer
      // division holds constant over 4 by 4 patches. The sum lies between 0.88 and 1.14.
      const float n = 0.88f + 0.2f * Noise(x, y, 7u) + 0.06f * Noise(x / 4, y / 4, 3u);
      return glm::vec4(glm::vec3(n), 1.0f);
    });
    // The pad fills most of the screen: its grain is blended once here, four texels to each
    // of the grain's, so each pixel reads one texel instead of blending four.
    auto tex = TexturePainter::Magnify(*grain, 4);
    auto m = Material::Create("Asphalt", Hex(0x3B3F45), tex);
    m->glossiness = 0.1f;
    return m;
  });
}

MaterialRef LevelPieces::Concrete() {
  return Cached("Concrete", [] {
    auto tex = MakeTexture("Concrete", 64, 64, [](int x, int y) {
      const float n = 0.9f + 0.12f * Noise(x, y, 11u);
      return glm::vec4(glm::vec3(n), 1.0f);
    });
    return Material::Create("Concrete", Hex(0xB8B8B2), tex);
  });
}

MaterialRef LevelPieces::HazardStripes() {
  return Cached("Hazard", [] {
    // The stripes carry the colours, so the material's own colour is plain white.
    return Material::Create("Hazard", glm::vec4(1.0f), StripeTexture("Hazard", Hex(0xFFC107), Hex(0x1E1E1E)));
  });
}

MaterialRef LevelPieces::KerbStripes() {
  return Cached("Kerb", [] {
    return Material::Create("Kerb", glm::vec4(1.0f), StripeTexture("Kerb", Hex(0xD9D9D9), Hex(0xC0392B)));
  });
}

MaterialRef LevelPieces::LinePaint() { return Paint("Line", Hex(0xF2F2F2)); }

MaterialRef LevelPieces::Steel() {
  return Cached("Steel", [] {
    auto m = Material::Create("Steel", Hex(0x8E9AA4));
    m->glossiness = 0.7f;
    return m;
  });
}

// Makes the visible part alone. A piece that should stop a car needs Solid as well, usually once
// on the parent.
GameObject* LevelPieces::Visual(GameObject& parent, const std::string& name, MeshRef mesh,
                                MaterialRef material, const glm::vec3& localPos, const glm::vec3& localEuler) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().set_localPosition(localPos);
  g->transform().set_localEulerAngles(localEuler);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = std::move(mesh);
  r->material = std::move(material);
  return g;
}

// The centre is relative to the object, so a box standing on the ground passes half its height as
// y, and the collider turns with the object's yaw.
void LevelPieces::Solid(GameObject& obj, const glm::vec3& size, const glm::vec3& center) {
  auto* c = obj.AddComponent<BoxCollider>();
  c->set_size(size);
  c->set_center(center);
}

// The same box as Solid makes, but marked as a trigger.
void LevelPieces::Zone(GameObject& obj, const glm::vec3& size, const glm::vec3& center) {
  auto* c = obj.AddComponent<BoxCollider>();
  c->set_size(size);
  c->set_center(center);
  c->set_isTrigger(true);
}

void LevelPieces::CarBody(GameObject& obj, const glm::vec3& s, const glm::vec4& color, int look) {
  // Paints a car park is full of: silver, black, white, dark blue, red, grey-green.
  static const unsigned kPaints[] = {0xB8BEC4, 0x1E2226, 0xE8EAEC, 0x22385E, 0x9A1F1F, 0x5E6B5C, 0x7A7F86};
  const bool painted = color.a > 0.0f;
  // Alpha 0 in color means the look picks the paint. The cast to unsigned keeps a negative look
  // inside the table: -1 becomes 4294967295, which leaves 3 when divided by 7.
  MaterialRef paint = Paint("ParkedPaint", painted ? color : Hex(kPaints[static_cast<unsigned>(look) % 7u]));
  // This writes to the shared cached material. It does no harm to other cars because each sets the
  // same two values.
  paint->glossiness = 0.7f;
  paint->reflection = 0.15f;
  // A reference into the cache, which stays valid as std::map does not move its entries when
  // others are added.
  const ParkedCarMeshes& m = ParkedCar(s, look);
  Visual(obj, "Body", m.body.body, paint, glm::vec3(0.0f));
  Visual(obj, "Glass", m.body.glass, Paint("ParkedGlass", Hex(0x0D1216)), glm::vec3(0.0f))
      ->GetComponent<MeshRenderer>()->material->reflection = 0.5f;
  Visual(obj, "Trim", m.body.trim, Paint("ParkedTrim", Hex(0x1A1B1D)), glm::vec3(0.0f));
  Visual(obj, "Plates", m.body.plates, Paint("ParkedPlate", Hex(0xEDEDE0)), glm::vec3(0.0f));
  Visual(obj, "Lamps", m.lamps, Paint("ParkedLamps", Hex(0xD8D8D0)), glm::vec3(0.0f));
  ContactShadow::Add(obj, s.x, s.z);
  const MaterialRef tyre = Paint("Tyre", Hex(0x141414));
  const MaterialRef rim = Paint("ParkedRim", Hex(0xA8ADB3));
  const MaterialRef well = Paint("ParkedWell", Hex(0x0A0A0A));
  for (int i = 0; i < 4; ++i) {
    const bool right = i % 2 == 1;
    // The low bit of i picks the side and the next one the end: 0 is -x -z, 1 is +x -z, 2 is -x +z
    // and 3 is +x +z. At a height of one radius the wheel just touches the ground.
    const glm::vec3 at{right ? m.wheelX : -m.wheelX, m.wheelRadius, i / 2 ? m.wheelZ : -m.wheelZ};
    GameObject* wheel = GameObject::Create("Wheel", &obj);
    wheel->transform().set_localPosition(at);
    // The wheel meshes stand along +Y; a quarter roll lays them outwards on their side.
    wheel->transform().set_localEulerAngles(glm::vec3(0.0f, 0.0f, 90.0f));
    // Applied before the roll, so y is the width of the tyre, 0.22 m, and x and z are its
    // diameter.
    const glm::vec3 scale{2.0f * m.wheelRadius, 0.22f, 2.0f * m.wheelRadius};
    // The roll is the same on both sides, so the right-hand rims are mirrored along their axis to
    // face outwards too.
    const glm::vec3 faced = scale * glm::vec3(1.0f, right ? -1.0f : 1.0f, 1.0f);
    GameObject* t = Visual(*wheel, "Tyre", WheelMeshes::Tyre(), tyre, glm::vec3(0.0f));
    t->transform().set_localScale(scale);
    GameObject* r = Visual(*wheel, "Rim", WheelMeshes::Rim(look % 3 == 0 ? 1 : 6), rim, glm::vec3(0.0f));
    r->transform().set_localScale(faced);
    GameObject* b = Visual(*wheel, "RimBack", WheelMeshes::RimBack(), well, glm::vec3(0.0f));
    b->transform().set_localScale(faced);
    WheelMeshes::CastAsOne(*t->GetComponent<MeshRenderer>(), *r->GetComponent<MeshRenderer>(),
                           *b->GetComponent<MeshRenderer>());
  }
  // Runs once the children are in place, so that it reaches the wheels as well as the body.
  for (MeshRenderer* r : obj.GetComponentsInChildren<MeshRenderer>(true)) r->receiveShadows = false;
  Solid(obj, s, {0.0f, s.y * 0.5f, 0.0f});
}

const LevelPieces::ParkedCarMeshes& LevelPieces::ParkedCar(const glm::vec3& s, int look) {
  static std::map<std::tuple<float, float, float, int>, ParkedCarMeshes> cache;
  // Looks with the same remainder share their meshes; the paint is chosen separately in CarBody.
  const auto key = std::make_tuple(s.x, s.y, s.z, look % CarShapes::kParked);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  ParkedCarMeshes m;
  // A car 1.45 m high gets wheels of 0.319 m radius. One only 1 m high would get 0.22 and is held
  // at 0.26.
  m.wheelRadius = std::clamp(s.y * 0.22f, 0.26f, 0.36f);
  const float wheelbase = s.z * 0.6f;
  const CarBodyDims dims{.size = s, .clearance = 0.15f, .wheelbase = wheelbase, .wheelRadius = m.wheelRadius,
                         .wheelCentre = m.wheelRadius};
  m.body = CarBodyBuilder(CarShapes::Parked(look), dims).Build();
  // Sets the wheel centres 0.14 m in from the sides. The default car, 1.9 by 4.4 m, has them at
  // 0.81 m across and, from a wheelbase of 2.64 m, at 1.32 m along.
  m.wheelX = s.x * 0.5f - 0.14f;
  m.wheelZ = wheelbase * 0.5f;
  // Head and tail lamps in one mesh; parked, they are off.
  m.lamps = std::make_shared<Mesh>();
  const MeshRef box = Mesh::Box();
  for (float side : {-1.0f, 1.0f}) {
    // Each lamp is centred 1 cm beyond the body's end, so part of its 5 cm depth stands out of the
    // bodywork and can be seen.
    m.lamps->Append(*box, glm::scale(glm::translate(glm::mat4(1.0f), {side * (m.body.noseHalfWidth - 0.22f), m.body.noseLampY, m.body.noseZ + 0.01f}), {0.3f, 0.1f, 0.05f}));
    m.lamps->Append(*box, glm::scale(glm::translate(glm::mat4(1.0f), {side * (m.body.tailHalfWidth - 0.2f), m.body.tailLampY, m.body.tailZ - 0.01f}), {0.3f, 0.1f, 0.05f}));
  }
  return cache[key] = m;
}

// A kind that matches none of the names gets the deck's size. LevelLimits reads these sizes for
// its start check, so a change here also changes which levels are accepted.
glm::vec3 LevelPieces::DefaultSize(const std::string& kind) {
  if (kind == "cone") return {0.45f, 0.75f, 0.45f};
  if (kind == "barrier") return {2.0f, 0.9f, 0.6f};
  if (kind == "car") return {1.9f, 1.45f, 4.4f};
  if (kind == "wall") return {4.0f, 1.2f, 0.3f};
  if (kind == "pillar") return {0.7f, 3.0f, 0.7f};
  if (kind == "box") return {1.2f, 1.2f, 1.2f};
  return {4.0f, 3.0f, 6.0f};  // deck
}

GameObject* LevelPieces::Obstacle(GameObject& parent, const ObstacleDesc& desc, int index) {
  glm::vec3 s = DefaultSize(desc.kind);
  // Each axis is replaced on its own, so a file can lengthen a wall and keep its usual height and
  // thickness.
  if (desc.size.x > 0) s.x = desc.size.x;
  if (desc.size.y > 0) s.y = desc.size.y;
  if (desc.size.z > 0) s.z = desc.size.z;
  GameObject* g = GameObject::Create(desc.kind + "-" + std::to_string(index), &parent);
  g->set_tag(desc.tag);
  g->transform().set_localPosition(desc.pos);
  g->transform().set_localRotation(Yaw(desc.yaw));
  const bool tinted = desc.color.a > 0.0f;
  if (desc.kind == "cone") {
    const MaterialRef orange = Paint("Cone", tinted ? desc.color : Hex(0xFF6F00));
    Visual(*g, "Foot", Box({s.x * 1.3f, 0.05f, s.z * 1.3f}), Paint("ConeFoot", Hex(0x202020)), {0, 0.025f, 0});
    // The cone stands on its 5 cm foot, hence the offset of 0.05.
    Visual(*g, "Cone", Cone(s.x, s.x * 0.18f, s.y), orange, {0, 0.05f, 0});
    Visual(*g, "Band", Cone(s.x * 0.62f, s.x * 0.5f, s.y * 0.16f), LinePaint(), {0, 0.05f + s.y * 0.45f, 0});
  } else if (desc.kind == "car") {
    // The look follows the place, so a level always shows the same cars.
    const int look = static_cast<int>(std::fabs(desc.pos.x * 7.0f + desc.pos.z * 13.0f)) + index;
    CarBody(*g, s, tinted ? desc.color : glm::vec4(0.0f), look);
    // Returns early because CarBody has already added the collider; the shared Solid call below
    // would add a second one.
    return g;
  } else if (desc.kind == "barrier" || desc.kind == "wall") {
    // A colour in the file affects a wall but not a barrier, which keeps its stripes. Pillars and
    // decks ignore it too.
    const MaterialRef m = desc.kind == "barrier" ? KerbStripes() : (tinted ? Paint("Wall", desc.color) : Concrete());
    Visual(*g, "Mesh", Box(s), m, {0, s.y * 0.5f, 0});
  } else if (desc.kind == "pillar") {
    Visual(*g, "Mesh", Box(s), Concrete(), {0, s.y * 0.5f, 0});
    // The band is 2 cm wider than the pillar, so it stands 1 cm out on each side and its faces do
    // not coincide with the concrete. It covers heights 0.2 to 0.8 m.
    Visual(*g, "Band", Box({s.x + 0.02f, 0.6f, s.z + 0.02f}), HazardStripes(), {0, 0.5f, 0});
  } else if (desc.kind == "box") {
    Visual(*g, "Mesh", Box(s), Paint("Crate", tinted ? desc.color : Hex(0xA0703C)), {0, s.y * 0.5f, 0});
  } else {  // deck: a raised floor with a painted edge
    Visual(*g, "Mesh", Box(s), Concrete(), {0, s.y * 0.5f, 0});
    Visual(*g, "Top", Box({s.x, 0.02f, s.z}), Asphalt(), {0, s.y + 0.01f, 0});
  }
  Solid(*g, s, {0.0f, s.y * 0.5f, 0.0f});
  return g;
}

// ---- the place ----

MaterialRef LevelPieces::PlaceGlow(const std::string& name) {
  // Created directly and not through Cached, so each marker has a material of its own even under
  // an equal name.
  auto glow = Material::Create(name, Hex(0x3DDC84, 0.30f));
  glow->transparent = true;
  glow->unlit = true;
  return glow;
}

void LevelPieces::PulseFloor(GameObject& marker, const std::string& clipName) {
  auto* pulse = marker.AddComponent<Animator>();
  // The track addresses a child called "Floor", so the marker needs one by that name. Alpha climbs
  // from 0.18 to 0.45 in 0.8 s and falls back; the first and last keys match, so the loop has no
  // jump.
  pulse->AddState("Pulse", AnimationClip::Make({
      .name = clipName, .length = 1.6f, .loop = true,
      .tracks = {{.path = "Floor", .property = AnimatedProperty::MaterialColor,
                  .keys = {{0.0f, Hex(0x3DDC84, 0.18f), KeyEase::EaseInOut},
                           {0.8f, Hex(0x3DDC84, 0.45f), KeyEase::EaseInOut},
                           {1.6f, Hex(0x3DDC84, 0.18f)}}}}}));
}

GameObject* LevelPieces::PlaceArrow(GameObject& parent, const glm::vec3& base, const std::string& prefix) {
  GameObject* arrow = GameObject::Create("Arrow", &parent);
  arrow->transform().set_localPosition(base);
  auto paint = Material::Create(prefix + "ArrowPaint", Hex(0x3DDC84));
  paint->emission = glm::vec3(0.1f, 0.45f, 0.25f);
  // Centred at 1.15 with a height of 1.1, the shaft runs from 0.6 to 1.7 m above base, meeting the
  // head at 0.6.
  Visual(*arrow, "Shaft", Box({0.35f, 1.1f, 0.35f}), paint, {0.0f, 1.15f, 0.0f});
  // Turned over, the cone has its wide end at 0.6 and its tip 0.8 m lower, at 0.2 m below base.
  // The caller's base must leave that much room above the floor.
  Visual(*arrow, "Head", Cone(1.1f, 0.02f, 0.8f), paint, {0.0f, 0.6f, 0.0f}, {180.0f, 0.0f, 0.0f});
  auto* bob = arrow->AddComponent<Animator>();
  // The keys hold whole positions, not offsets, so base is built into them. An arrow moved later
  // by its transform would be drawn back to this base while the clip plays. It rises 0.6 m in 0.7
  // s and returns to where it began.
  bob->AddState("Bob", AnimationClip::Make({
      .name = prefix + "ArrowBob", .length = 1.4f, .loop = true,
      .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, base, KeyEase::EaseInOut},
                           {0.7f, base + glm::vec3(0.0f, 0.6f, 0.0f), KeyEase::EaseInOut},
                           {1.4f, base}}}}}));
  return arrow;
}

}  // namespace parkade
