/*
 * Dresses the world round a level's pad: striped kerb, wall and hedge on its four sides, lamp
 * posts, a ring of trees, then far buildings and hills. Build first widens the pad until
 * everything in the level fits, then hands that one size to each stage, so they all measure
 * outwards from the same rim. Variation comes from Rand, keyed by level number, item index and a
 * salt that differs for each quantity. Shared materials and meshes sit in function-local statics,
 * filled on first use and kept for later levels.
 */
#include "content/levels/LevelSurroundings.h"

// Sections: meshes and materials; edges; lamp posts; trees; backdrop.

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/constants.hpp>

#include "content/levels/LevelPieces.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TexturePainter.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

using P = LevelPieces;

// ---- meshes and materials ----------------------------------------------------------------

// 0..1 from the level and a running number: the same level is dressed the same way each time.
float Rand(int level, int i, std::uint32_t salt) { return TexturePainter::Hash(level, i, salt); }

// The reference stays valid while make() runs, even if that adds other entries, because std::map
// never moves its nodes. A null result is not remembered: the next call tries again.
MaterialRef Cached(const std::string& name, MaterialRef (*make)()) {
  static std::map<std::string, MaterialRef> cache;
  MaterialRef& m = cache[name];
  if (!m) m = make();
  return m;
}

MaterialRef Matte(const char* name, unsigned rgb, std::shared_ptr<Texture> tex = nullptr) {
  auto m = Material::Create(name, P::Hex(rgb), std::move(tex));
  m->glossiness = 0.0f;
  return m;
}

MaterialRef Hedge() {
  return Cached("Hedge", [] {
    TexturePainter p("hedge", 64, 64);
    p.Paint([](float u, float v) {
      const float n = TexturePainter::Fbm(u * 8.0f, v * 8.0f, 3, 8, 91u);
      // u * 64 numbers the texels of the 64-wide picture, so each texel gets its own speckle over
      // the broader noise.
      const float leaf = TexturePainter::Hash(static_cast<int>(u * 64), static_cast<int>(v * 64), 92u);
      return glm::mix(TexturePainter::Hex(0x1F4D1E), TexturePainter::Hex(0x4E8A34), 0.7f * n + 0.3f * leaf);
    });
    return Matte("Hedge", 0xFFFFFF, p.Finish());
  });
}

// Three tints over the hedge's texture, made as needed; shade 4 gives slot 1. The shade must not
// be negative, as its remainder would index before the arrays.
MaterialRef Foliage(int shade) {
  static const unsigned kShades[] = {0x2F6B2A, 0x3F7F2F, 0x52893A};
  static MaterialRef made[3];
  MaterialRef& m = made[shade % 3];
  if (!m) m = Matte("Foliage", kShades[shade % 3], Hedge()->mainTexture);
  return m;
}

// A facade of windows in rows, tinted by the material's colour.
MaterialRef Facade(int look) {
  static MaterialRef made[4];
  static const unsigned kWalls[] = {0xC9C2B6, 0x9AA3AD, 0xB7A08A, 0xD8D8D2};
  MaterialRef& m = made[look % 4];
  if (!m) {
    static const std::shared_ptr<Texture> tex = [] {
      TexturePainter p("facade", 64, 64);
      p.Paint([](float u, float v) {
        // Splits the picture into 4 by 4 cells with a window inside each: u = 0.35 gives 1.4, so
        // fu = 0.4, within the 0.2 to 0.8 of the glass.
        const float fu = std::fmod(u * 4.0f, 1.0f), fv = std::fmod(v * 4.0f, 1.0f);
        const bool window = fu > 0.2f && fu < 0.8f && fv > 0.3f && fv < 0.8f;
        if (!window) return glm::vec4(1.0f);
        // Hashed by cell rather than by texel, so a whole window is either lit or dark.
        const float lit = TexturePainter::Hash(static_cast<int>(u * 4), static_cast<int>(v * 4), 95u);
        return lit > 0.85f ? TexturePainter::Hex(0xE8D8A8) : TexturePainter::Hex(0x3A4652);
      });
      return p.Finish();
    }();
    m = Matte("Facade", kWalls[look % 4], tex);
  }
  return m;
}

// The upper half of Mesh::Sphere(16), standing on its equator: a hill sits sunk into the
// ground, and its lower half, never seen, was shaded before the ground covered it.
MeshRef Dome() {
  static const MeshRef dome = [] {
    const MeshRef sphere = Mesh::Sphere(16);
    auto m = std::make_shared<Mesh>();
    m->name = "Dome";
    // Maps each sphere vertex to its index in the dome, with ~0u for those dropped. The small
    // tolerance below keeps equator vertices that rounding has put just under zero; losing them
    // would take the lowest band of triangles too.
    std::vector<std::uint32_t> kept(sphere->vertices.size(), ~0u);
    for (std::size_t i = 0; i < sphere->vertices.size(); ++i) {
      if (sphere->vertices[i].position.y < -1e-5f) continue;
      kept[i] = static_cast<std::uint32_t>(m->vertices.size());
      m->vertices.push_back(sphere->vertices[i]);
    }
    for (std::size_t t = 0; t + 2 < sphere->indices.size(); t += 3) {
      const std::uint32_t a = kept[sphere->indices[t]], b = kept[sphere->indices[t + 1]], c = kept[sphere->indices[t + 2]];
      // A triangle with any dropped corner goes entirely, since ~0u must never reach the index
      // list.
      if (a != ~0u && b != ~0u && c != ~0u) m->indices.insert(m->indices.end(), {a, b, c});
    }
    m->Touch();
    return m;
  }();
  return dome;
}

// Dressing casts shadows (`casts`) but takes none: upright and away from the cars, a shadow
// on it would hardly show, and the lookup costs every pixel of it.
GameObject* Thing(GameObject& parent, const char* name, const MeshRef& mesh, const MaterialRef& mat, glm::vec3 at,
                  glm::vec3 scale = glm::vec3(1.0f), bool casts = true) {
  // Scaling is fine here because these children only draw; colliders go on their unscaled parents.
  GameObject* g = P::Visual(parent, name, mesh, mat, at);
  g->transform().set_localScale(scale);
  auto* r = g->GetComponent<MeshRenderer>();
  r->castShadows = casts;
  r->receiveShadows = false;
  return g;
}

}  // namespace

// Cached by exact dimensions and tile, so equal boxes share one mesh, which callers must not
// alter. The size is baked into the vertices, and the texture repeats every `tile` metres whatever
// the box's size.
MeshRef LevelSurroundings::TiledBox(const glm::vec3& size, float tile) {
  static std::map<std::tuple<float, float, float, float>, MeshRef> cache;
  MeshRef& m = cache[{size.x, size.y, size.z, tile}];
  if (m) return m;
  m = std::make_shared<Mesh>();
  m->name = "TiledBox";
  m->Append(*Mesh::Box(), glm::scale(glm::mat4(1.0f), size));
  for (MeshVertex& v : m->vertices) {
    // Projects each face along its normal's axis. A building 12 m wide with tile 4 runs from u =
    // -1.5 to 1.5, three repeats; side faces keep v upright.
    const glm::vec3 p = v.position / tile, n = glm::abs(v.normal);
    v.uv = n.x > 0.5f ? glm::vec2(p.z, p.y) : (n.y > 0.5f ? glm::vec2(p.x, p.z) : glm::vec2(p.x, p.y));
  }
  m->Touch();
  return m;
}

void LevelSurroundings::Build(const LevelDesc& desc, GameObject& env) {
  const glm::vec2 size = Enclosed(desc);
  Edges(size, env);
  LampPosts(size, env);
  Trees(desc, size, env);
  Backdrop(desc, size, env);
}

// Grows the pad's half extents, never shrinking them below desc.size. The pad stays centred on the
// origin, so a thing far out on one side widens both: a car at x = -9 needs 9 + 2 + 3 = 14, a pad
// at least 28 wide.
glm::vec2 LevelSurroundings::Enclosed(const LevelDesc& desc) {
  constexpr float kRoom = 3.0f;  // beyond the farthest thing: a car's half length and a margin
  glm::vec2 half = desc.size * 0.5f;
  auto take = [&](glm::vec2 p, float radius) { half = glm::max(half, glm::abs(p) + glm::vec2(radius + kRoom)); };
  take({desc.car.pos.x, desc.car.pos.z}, 2.0f);
  // Half the diagonal covers the finish however it is turned.
  take({desc.finish.pose.pos.x, desc.finish.pose.pos.z}, 0.5f * glm::length(desc.finish.size));
  for (const ObstacleDesc& o : desc.obstacles) {
    const glm::vec3 s = glm::any(glm::greaterThan(o.size, glm::vec3(0.0f))) ? o.size : LevelPieces::DefaultSize(o.kind);
    take({o.pos.x, o.pos.z}, 0.5f * std::max(s.x, s.z));
  }
  for (const PropDesc& p : desc.props) {
    // The 4 m floor gives a prop with little or no size a reach of 2 m.
    const float reach = std::max({p.width, p.size.x, p.size.z, 4.0f}) * 0.5f;
    take({p.pos.x, p.pos.z}, reach);
    // A moving prop is taken at both ends of its move; the points between then fit as well.
    take({p.pos.x + p.move.x, p.pos.z + p.move.z}, reach);
  }
  for (const WaypointDesc& w : desc.solution) take(w.pos, 2.0f);
  return half * 2.0f;
}

// ---- edges -------------------------------------------------------------------------------

void LevelSurroundings::Edges(glm::vec2 size, GameObject& env) {
  const glm::vec2 half = size * 0.5f;
  const float depth = kKerbWidth + kWallThickness;
  GameObject* edges = GameObject::Create("Edges", &env);
  struct Side {
    const char* name;
    glm::vec2 centre;  // of the side's line on the pad's rim
    glm::vec2 out;     // outwards
    float length;
  };
  // North and south are longer by the depth at each end and so fill the corners; east and west fit
  // between them.
  const Side sides[] = {{"EdgeNorth", {0, half.y}, {0, 1}, size.x + 2 * depth},
                        {"EdgeSouth", {0, -half.y}, {0, -1}, size.x + 2 * depth},
                        {"EdgeEast", {half.x, 0}, {1, 0}, size.y},
                        {"EdgeWest", {-half.x, 0}, {-1, 0}, size.y}};
  for (const Side& s : sides) {
    GameObject* side = GameObject::Create(s.name, edges);
    side->set_tag("hitTags");
    // Half the depth outwards puts the side's inner face exactly on the pad's rim.
    const glm::vec2 c = s.centre + s.out * (depth * 0.5f);
    side->transform().set_localPosition({c.x, 0.0f, c.y});
    side->transform().set_localRotation(P::Yaw(s.out.x != 0.0f ? 90.0f : 0.0f));
    // Side-local: x along the edge, z across it; outwards is +z for north/east.
    const float sign = s.out.x + s.out.y;
    // The kerb takes the inner part of the depth and the wall the rest, touching. With a kerb of
    // 0.4 and a wall of 0.2, the north kerb would span -0.3 to 0.1 and the wall 0.1 to 0.3.
    const float kerbZ = sign * (-depth * 0.5f + kKerbWidth * 0.5f), wallZ = sign * (depth * 0.5f - kWallThickness * 0.5f);
    Thing(*side, "Kerb", TiledBox({s.length, 0.15f, kKerbWidth}, 2.0f), P::KerbStripes(), {0, 0.075f, kerbZ});
    Thing(*side, "Wall", TiledBox({s.length, kWallHeight, kWallThickness}, 2.0f), P::Concrete(),
          {0, kWallHeight * 0.5f, wallZ});
    Thing(*side, "Hedge", TiledBox({s.length + 2.4f, 1.5f, 1.1f}, 1.5f), Hedge(), {0, 0.75f, wallZ + sign * 0.8f});
    // One box covers kerb and wall together; the hedge outside has no collider of its own.
    P::Solid(*side, {s.length, 1.2f, depth}, {0.0f, 0.6f, 0.0f});
  }
}

// ---- lamp posts --------------------------------------------------------------------------

void LevelSurroundings::LampPosts(glm::vec2 size, GameObject& env) {
  GameObject* posts = GameObject::Create("LampPosts", &env);
  const MaterialRef steel = P::Steel();
  auto head = Material::Create("LampHead", P::Hex(0xFFF4D6));
  head->emission = glm::vec3(0.8f, 0.75f, 0.6f);
  const float x = size.x * 0.5f + kKerbWidth + kWallThickness + 0.2f;
  // A pair per 16 m, at least two, each centred in its share of the length: 40 m gives 2 pairs, at
  // z = -10 and 10.
  const int count = std::max(2, static_cast<int>(size.y / 16.0f));
  for (int i = 0; i < count; ++i) {
    const float z = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) * size.y - size.y * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
      GameObject* post = GameObject::Create("LampPost", posts);
      post->transform().set_localPosition({side * x, 0.0f, z});
      // Turns local +z towards the pad, so the arm and lamp, offset along +z, reach inwards from
      // either side.
      post->transform().set_localRotation(P::Yaw(side > 0 ? -90.0f : 90.0f));
      Thing(*post, "Pole", P::Cylinder(0.16f, 6.0f), steel, glm::vec3(0.0f));
      Thing(*post, "Arm", P::Box({0.08f, 0.08f, 1.3f}), steel, {0.0f, 5.9f, 0.6f});
      Thing(*post, "Lamp", P::Box({0.3f, 0.1f, 0.6f}), head, {0.0f, 5.82f, 1.2f});
    }
  }
}

// ---- trees -------------------------------------------------------------------------------

void LevelSurroundings::Trees(const LevelDesc& desc, glm::vec2 size, GameObject& env) {
  GameObject* trees = GameObject::Create("Trees", &env);
  // Unit meshes scaled per tree, so every tree shares the same two.
  const MeshRef trunk = P::Cylinder(1.0f, 1.0f), crown = Mesh::Sphere(10);
  const MaterialRef bark = Matte("Bark", 0x5B4332);
  const glm::vec2 half = size * 0.5f + glm::vec2(4.5f);
  const float perimeter = 4.0f * (half.x + half.y);
  const int count = static_cast<int>(perimeter / 9.0f);
  for (int i = 0; i < count; ++i) {
    // Walk the ring round the pad, a little in and out of line.
    float d = (static_cast<float>(i) + Rand(desc.number, i, 1u) * 0.6f) / static_cast<float>(count) * perimeter;
    glm::vec2 p;
    // Goes along the north side eastwards, down the east, back along the south and up the west.
    // The conditions themselves subtract the sides passed, so their order matters. With both
    // halves 20, d = 90 becomes 50, then 10, giving (10, -20) on the south side.
    if (d < 2 * half.x) p = {-half.x + d, half.y};
    else if ((d -= 2 * half.x) < 2 * half.y) p = {half.x, half.y - d};
    else if ((d -= 2 * half.y) < 2 * half.x) p = {half.x - d, -half.y};
    else p = {-half.x, -half.y + (d - 2 * half.x)};
    // Pushes away from the origin only, by up to 3 m, so no tree moves nearer the pad.
    p += glm::normalize(p) * (Rand(desc.number, i, 2u) * 3.0f);
    const float h = 4.0f + 3.0f * Rand(desc.number, i, 3u), r = 1.8f + 1.2f * Rand(desc.number, i, 4u);
    GameObject* tree = GameObject::Create("Tree", trees);
    tree->transform().set_localPosition({p.x, 0.0f, p.y});
    Thing(*tree, "Trunk", trunk, bark, glm::vec3(0.0f), {0.35f, h * 0.6f, 0.35f});
    // The crown's centre is 0.6 r above the trunk's top and its half height 0.9 r, so the trunk
    // ends 0.3 r inside it and no gap shows.
    Thing(*tree, "Crown", crown, Foliage(i), {0.0f, h * 0.6f + r * 0.6f, 0.0f}, {2 * r, 2 * r * 0.9f, 2 * r});
  }
}

// ---- backdrop ----------------------------------------------------------------------------

void LevelSurroundings::Backdrop(const LevelDesc& desc, glm::vec2 size, GameObject& env) {
  GameObject* back = GameObject::Create("Backdrop", &env);
  const float reach = 0.5f * std::max(size.x, size.y);
  constexpr int kBuildings = 18;
  for (int i = 0; i < kBuildings; ++i) {
    // Each building has a 20 degree slot and strays at most half of it, which keeps their order
    // and spreads them all the way round.
    const float a = glm::two_pi<float>() * (static_cast<float>(i) + 0.5f * Rand(desc.number, i, 5u)) / kBuildings;
    const float r = reach + 55.0f + 35.0f * Rand(desc.number, i, 6u);
    // Sizes from a few steps, so levels share their meshes.
    const glm::vec3 size{12.0f + 4.0f * std::floor(3.0f * Rand(desc.number, i, 7u)),
                         9.0f + 6.0f * std::floor(4.0f * Rand(desc.number, i, 8u)), 14.0f};
    GameObject* b = Thing(*back, "Building", TiledBox(size, 4.0f), Facade(i), {r * std::sin(a), size.y * 0.5f, r * std::cos(a)},
                          glm::vec3(1.0f), false);
    // Turned by its own bearing, so a flat face looks at the pad's centre.
    b->transform().set_localRotation(P::Yaw(glm::degrees(a)));
  }
  const MaterialRef hill = Matte("Hill", 0x6E8F5A);
  for (int i = 0; i < 7; ++i) {
    const float a = glm::two_pi<float>() * (static_cast<float>(i) + Rand(desc.number, i, 9u)) / 7.0f;
    const float r = reach + 170.0f + 60.0f * Rand(desc.number, i, 10u);
    const float w = 120.0f + 80.0f * Rand(desc.number, i, 11u);
    // Sinking the dome 6 m buries its open rim. Hills are not turned, so the narrower 0.7 w always
    // lies along z.
    Thing(*back, "Hill", Dome(), hill, {r * std::sin(a), -6.0f, r * std::cos(a)}, {w, 40.0f + 30.0f * Rand(desc.number, i, 12u), w * 0.7f},
          false);
  }
}

}  // namespace parkade
