/*
 * Gathers the city's shapes into one mesh per chunk, material and shadow group, then turns them
 * into game objects. At picks the chunk, and each shape added after it goes there whole, even
 * where it reaches over the edge. Wall, Box and Ribbon end in Quad, which chooses the mesh by the
 * facing and height of the piece. Build comes last: it folds small separate meshes back, hands the
 * rest to renderers and empties the collections.
 */
#include "content/city/CityMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/city/CityChunkCulling.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace parkade {

// floor, not a plain cast, keeps the chunks on either side of the origin apart: with 100 metre
// chunks, 10 metres before the origin gives -1, where a cast would give 0.
void CityMeshes::At(glm::vec2 where) {
  cx_ = static_cast<int>(std::floor((where.x - origin_.x) / chunk_));
  cz_ = static_cast<int>(std::floor((where.y - origin_.y) / chunk_));
}

Mesh& CityMeshes::MeshFor(const MaterialRef& m, bool unshadowed) {
  // Materials are numbered 0, 1, 2 as they first appear; the number goes into the key instead of
  // the address, so the key does not depend on where memory was allocated.
  const int order = firstUse_.try_emplace(m.get(), static_cast<int>(firstUse_.size())).first->second;
  auto& slot = meshes_[{cx_, cz_, order, unshadowed ? 1 : 0}];
  if (!slot.second) slot = {m, std::make_shared<Mesh>()};
  return *slot.second;
}

// Gives a matte copy for faces turned from the sun, one per material, so such faces still share a
// mesh. A material already matte comes back itself. originals_ keeps the way back for
// FoldSmallSplits.
const MaterialRef& CityMeshes::Shaded(const MaterialRef& m) {
  // At this gloss or less the renderer draws no highlight anyway.
  if (m->glossiness <= 0.1f && m->reflection <= 0.0f) return m;
  MaterialRef& twin = twins_[m.get()];
  if (!twin) {
    twin = std::make_shared<Material>(*m);
    twin->name += " Shaded";
    twin->glossiness = 0.1f;
    twin->reflection = 0.0f;
    originals_[twin.get()] = m;
  }
  return twin;
}

void CityMeshes::Quad(const MaterialRef& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                      glm::vec3 normal, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec2 ud) {
  const bool away = FacingAway(normal);
  // The lowest corner decides: a quad with even one corner below the cut stays with the shadowed
  // geometry, unless it faces away.
  Mesh& mesh = MeshFor(away ? Shaded(m) : m, away || Above(std::min(std::min(a.y, b.y), std::min(c.y, d.y))));
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back({a, normal, ua});
  mesh.vertices.push_back({b, normal, ub});
  mesh.vertices.push_back({c, normal, uc});
  mesh.vertices.push_back({d, normal, ud});
  // Counter-clockwise seen from the side the normal points to.
  if (glm::dot(glm::cross(b - a, c - a), normal) >= 0.0f)
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  else
    mesh.indices.insert(mesh.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

// A wall across the cut becomes two, with v0 moved on for the upper one so the texture runs
// through: 0 to 10 cut at 6 gives 0 to 6 with v0 0, and 6 to 10 with v0 6. Both only touch the
// cut, so the recursion stops there.
void CityMeshes::Wall(const MaterialRef& m, glm::vec2 p, glm::vec2 q, float y0, float y1,
                      glm::vec2 tile, float u0, float v0) {
  if (split_ > y0 && split_ < y1) {
    Wall(m, p, q, y0, split_, tile, u0, v0);
    Wall(m, p, q, split_, y1, tile, u0, v0 + (split_ - y0));
    return;
  }
  const glm::vec2 d = q - p;
  const float len = glm::length(d);
  if (len < 1e-4f) return;
  // Facing right of p -> q (+X is right of +Z).
  const glm::vec2 n2(d.y / len, -d.x / len);
  const glm::vec3 n(n2.x, 0.0f, n2.y);
  const float ua = u0 / tile.x, ub = (u0 + len) / tile.x;
  const float va = v0 / tile.y, vb = (v0 + y1 - y0) / tile.y;
  Quad(m, {p.x, y0, p.y}, {q.x, y0, q.y}, {q.x, y1, q.y}, {p.x, y1, p.y}, n, {ua, va}, {ub, va},
       {ub, vb}, {ua, vb});
}

void CityMeshes::Box(const MaterialRef& m, glm::vec2 centre, float base, glm::vec3 size, float yaw,
                     glm::vec2 tile, bool bottom) {
  const glm::vec2 f(std::sin(yaw), std::cos(yaw)), r(f.y, -f.x);
  const glm::vec2 hx = r * (0.5f * size.x), hz = f * (0.5f * size.z);
  // Corners round the footprint so that each side faces outward (right of its direction):
  // left front, left back, right back, right front.
  const glm::vec2 c[4] = {centre - hx + hz, centre - hx - hz, centre + hx - hz, centre + hx + hz};
  // u carries on from side to side, so the texture goes round the corners unbroken: with size.x 4
  // and size.z 10 the sides start at 0, 10, 14 and 24.
  float u = 0.0f;
  for (int i = 0; i < 4; ++i) {
    Wall(m, c[i], c[(i + 1) % 4], base, base + size.y, tile, u, 0.0f);
    u += glm::distance(c[i], c[(i + 1) % 4]);
  }
  const float top = base + size.y;
  // The top is textured by world position, so tops side by side match and yaw does not turn the
  // pattern.
  auto uv = [&](glm::vec2 p) { return p / tile.x; };
  Quad(m, {c[0].x, top, c[0].y}, {c[1].x, top, c[1].y}, {c[2].x, top, c[2].y}, {c[3].x, top, c[3].y},
       {0, 1, 0}, uv(c[0]), uv(c[1]), uv(c[2]), uv(c[3]));
  if (bottom)
    Quad(m, {c[0].x, base, c[0].y}, {c[1].x, base, c[1].y}, {c[2].x, base, c[2].y},
         {c[3].x, base, c[3].y}, {0, -1, 0}, uv(c[0]), uv(c[1]), uv(c[2]), uv(c[3]));
}

// Fewer than three points add nothing. Every triangle starts at the first point, so the outline
// must be convex, or at least wholly in view from there.
void CityMeshes::Flat(const MaterialRef& m, const std::vector<glm::vec2>& poly, float y, float tile) {
  if (poly.size() < 3) return;
  Mesh& mesh = MeshFor(m, Above(y));
  const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
  for (glm::vec2 p : poly) mesh.vertices.push_back({{p.x, y, p.y}, {0, 1, 0}, p / tile});
  // Fan; wind it to face up whichever way round the polygon runs.
  for (std::uint32_t i = 1; i + 1 < poly.size(); ++i) {
    const glm::vec3 a(poly[0].x, 0, poly[0].y), b(poly[i].x, 0, poly[i].y), c(poly[i + 1].x, 0, poly[i + 1].y);
    if (glm::cross(b - a, c - a).y >= 0.0f)
      mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
    else
      mesh.indices.insert(mesh.indices.end(), {base, base + i + 1, base + i});
  }
}

void CityMeshes::Ribbon(const MaterialRef& m, const std::vector<glm::vec2>& line, float halfWidth,
                        float y, glm::vec2 tile) {
  // s is the length so far, which keeps the texture running over the joints: pieces of 5 and 3
  // metres with tile.y 4 take v from 0 to 1.25 and from 1.25 to 2.
  float s = 0.0f;
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    const glm::vec2 a = line[i], b = line[i + 1];
    const float len = glm::distance(a, b);
    if (len < 1e-4f) continue;
    const glm::vec2 d = (b - a) / len, r(d.y, -d.x);
    const glm::vec2 p0 = a - r * halfWidth, p1 = a + r * halfWidth, p2 = b + r * halfWidth, p3 = b - r * halfWidth;
    const float u0 = 0.0f, u1 = 2.0f * halfWidth / tile.x, v0 = s / tile.y, v1 = (s + len) / tile.y;
    Quad(m, {p0.x, y, p0.y}, {p1.x, y, p1.y}, {p2.x, y, p2.y}, {p3.x, y, p3.y}, {0, 1, 0}, {u0, v0},
         {u1, v0}, {u1, v1}, {u0, v1});
    s += len;
  }
}

// Scale acts first, then yaw, then the move, so the mesh turns about its own origin. Unlike Quad,
// this tests neither height nor facing.
void CityMeshes::Place(const MaterialRef& m, const Mesh& mesh, glm::vec3 pos, float yaw, glm::vec3 scale) {
  const glm::mat4 t = glm::scale(
      glm::rotate(glm::translate(glm::mat4(1.0f), pos), yaw, glm::vec3(0, 1, 0)), scale);
  MeshFor(m).Append(mesh, t);
}

void CityMeshes::Place(const MaterialRef& m, const Mesh& mesh, const glm::mat4& placement) {
  MeshFor(m).Append(mesh, placement);
}

void CityMeshes::Build(GameObject& parent, const std::string& name, bool castShadows, float reach,
                       CityChunkCulling* culling) {
  FoldSmallSplits();
  std::map<std::pair<int, int>, GameObject*> chunks;
  for (auto& [key, entry] : meshes_) {
    const auto [cx, cz, order, unshadowed] = key;
    GameObject*& chunk = chunks[{cx, cz}];
    if (!chunk) {
      chunk = GameObject::Create(name + " " + std::to_string(cx) + "," + std::to_string(cz), &parent);
      if (culling) {
        // Adding a half gives the middle of the chunk, matching the floor in At: chunk -1 of 100
        // metres is centred 50 metres before the origin.
        const glm::vec2 centre = origin_ + chunk_ * (glm::vec2(static_cast<float>(cx), static_cast<float>(cz)) + 0.5f);
        const CitySightlines* sight = culling->sight.get();
        const int span = sight ? std::max(1, static_cast<int>(std::lround(chunk_ / sight->chunkSize()))) : 1;
        culling->chunks.push_back({chunk, sight ? sight->ChunkIndex(centre) : -1, centre, reach, span});
      }
    }
    GameObject* g = GameObject::Create(entry.first->name, chunk);
    auto* r = g->AddComponent<MeshRenderer>();
    entry.second->name = name + " " + std::to_string(cx) + "," + std::to_string(cz) + " " + entry.first->name;
    entry.second->drawOnly = true;
    // The indices stay for the life of the city: keep no room they grew into.
    entry.second->indices.shrink_to_fit();
    entry.second->Touch();
    r->mesh = entry.second;
    r->material = entry.first;
    r->castShadows = castShadows;
    // Nothing throws a shadow on them: the renderer skips the lookup, the costliest part of
    // their pixels.
    r->receiveShadows = !unshadowed;
  }
  // The renderers hold the meshes by now, so clearing frees none of them; triangleCount gives 0
  // from here until more is added.
  meshes_.clear();
  firstUse_.clear();
  twins_.clear();
  originals_.clear();
}

// A mesh of its own costs the driver memory (about 4.5 KB) and a draw: what lies above the cut
// or faces away from the sun stays apart only where it covers enough wall to be worth it.
void CityMeshes::FoldSmallSplits() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    const auto [cx, cz, order, unshadowed] = it->first;
    Mesh& mesh = *it->second.second;
    float area = 0.0f;
    for (std::size_t i = 0; unshadowed && i + 2 < mesh.indices.size(); i += 3) {
      const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                      c = mesh.vertices[mesh.indices[i + 2]].position;
      area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    if (!unshadowed || area >= splitArea_) {
      ++it;
      continue;
    }
    // A matte twin's pieces go back to the glossy material's own mesh, as if never turned away.
    const auto original = originals_.find(it->second.first.get());
    const MaterialRef m = original != originals_.end() ? original->second : it->second.first;
    // A glossy material used only on faces turned away has no number yet, since only its twin went
    // through MeshFor; it gets the next one here.
    const int into = firstUse_.try_emplace(m.get(), static_cast<int>(firstUse_.size())).first->second;
    auto& below = meshes_[{cx, cz, into, 0}];
    if (!below.second) below = {m, std::make_shared<Mesh>()};
    below.second->Append(mesh, glm::mat4(1.0f));
    // An entry added above has flag 0, so if the walk comes to it later it is left alone.
    it = meshes_.erase(it);
  }
}

std::size_t CityMeshes::triangleCount() const {
  std::size_t n = 0;
  for (const auto& [key, entry] : meshes_) n += entry.second->indices.size() / 3;
  return n;
}

}  // namespace parkade
