/*
 * Builds primitive shapes as indexed triangle lists, merges one mesh into another under a
 * transform, and reports extent and whether faces are flat-shaded. The primitives are centred on
 * the origin and one unit across, so a placement's scale is also the final size. Hard edges come
 * from repeating a position with a different normal. Once the vertex and index lists are released,
 * the bounds and the flatness answer come from values saved beforehand.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace parkade {

namespace {

// The corners must run counter-clockwise as seen from the side n points to; n is stored as given,
// not checked against them. With four vertices already in the mesh, base is 4 and the triangles
// are 4, 5, 6 and 4, 6, 7.
void AddQuad(Mesh& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 n,
             glm::vec2 uvMax = glm::vec2(1.0f)) {
  const auto base = static_cast<std::uint32_t>(m.vertices.size());
  m.vertices.push_back({a, n, {0.0f, 0.0f}});
  m.vertices.push_back({b, n, {uvMax.x, 0.0f}});
  m.vertices.push_back({c, n, {uvMax.x, uvMax.y}});
  m.vertices.push_back({d, n, {0.0f, uvMax.y}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// Counter-clockwise when seen from outside, so back faces can be culled.
void AddDisc(Mesh& m, int segments, float y, float facing) {
  const auto centre = static_cast<std::uint32_t>(m.vertices.size());
  const glm::vec3 n(0.0f, facing, 0.0f);
  m.vertices.push_back({{0.0f, y, 0.0f}, n, {0.5f, 0.5f}});
  // The first rim point is added again at i == segments, so the index loop can use a + 1 without
  // wrapping round. A disc therefore takes segments + 2 vertices.
  for (int i = 0; i <= segments; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const float x = 0.5f * std::cos(a), z = 0.5f * std::sin(a);
    m.vertices.push_back({{x, y, z}, n, {0.5f + x, 0.5f + z}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto a = centre + 1 + static_cast<std::uint32_t>(i);
    if (facing > 0) {
      m.indices.insert(m.indices.end(), {centre, a + 1, a});
    } else {
      m.indices.insert(m.indices.end(), {centre, a, a + 1});
    }
  }
}

}  // namespace

std::shared_ptr<Mesh> Mesh::Box() {
  auto m = std::make_shared<Mesh>();
  m->name = "Box";
  const float h = 0.5f;
  // +X, -X, +Y, -Y, +Z, -Z; each corner list runs counter-clockwise seen from outside.
  AddQuad(*m, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}, {1, 0, 0});
  AddQuad(*m, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  AddQuad(*m, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}, {0, 1, 0});
  AddQuad(*m, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  AddQuad(*m, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  AddQuad(*m, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {0, 0, -1});
  return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(int segments) {
  segments = std::max(segments, 3);
  auto m = std::make_shared<Mesh>();
  m->name = "Cylinder";
  // The last column repeats the first one's position but with t = 1. Sharing the vertices instead
  // would squeeze the whole texture backwards into the last segment.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(segments);
    const float a = glm::two_pi<float>() * t;
    const glm::vec3 n(std::cos(a), 0.0f, std::sin(a));
    m->vertices.push_back({{0.5f * n.x, -0.5f, 0.5f * n.z}, n, {t, 0.0f}});
    m->vertices.push_back({{0.5f * n.x, 0.5f, 0.5f * n.z}, n, {t, 1.0f}});
  }
  for (int i = 0; i < segments; ++i) {
    const auto b = static_cast<std::uint32_t>(2 * i);
    m->indices.insert(m->indices.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
  }
  // The caps bring their own rim vertices because their normals point along y, the side's
  // outwards. With 3 segments that makes 8 side vertices and 5 per cap, 18 in all.
  AddDisc(*m, segments, 0.5f, 1.0f);
  AddDisc(*m, segments, -0.5f, -1.0f);
  return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float tiles) {
  auto m = std::make_shared<Mesh>();
  m->name = "Plane";
  const float h = 0.5f;
  // Texture coordinates run to `tiles`, so a repeating texture shows that many times along each
  // side; a clamped one would smear its edge beyond the first.
  AddQuad(*m, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {0, 1, 0}, glm::vec2(tiles));
  return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(int segments) {
  segments = std::max(segments, 4);
  // Latitude spans half the angle longitude does, so half as many rings keeps the cells near the
  // equator roughly square. 4 segments give 2 rings, 15 vertices and 48 indices.
  const int rings = std::max(segments / 2, 2);
  auto m = std::make_shared<Mesh>();
  m->name = "Sphere";
  for (int r = 0; r <= rings; ++r) {
    const float v = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = glm::pi<float>() * v;
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float theta = glm::two_pi<float>() * u;
      // Rows climb from the bottom pole (y = -1) to the top. Each pole is a whole row of
      // coinciding points, so one triangle of every cell touching it has practically no area.
      const glm::vec3 n(std::sin(phi) * std::cos(theta), -std::cos(phi),
                        std::sin(phi) * std::sin(theta));
      m->vertices.push_back({0.5f * n, n, {u, v}});
    }
  }
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = static_cast<std::uint32_t>(r) * row + static_cast<std::uint32_t>(s);
      m->indices.insert(m->indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
    }
  }
  return m;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  // Normals go through the inverse transpose so non-uniform scale keeps them perpendicular.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring transform flips the winding; swap two corners so faces still point out.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
  // Grow geometrically: many small parts appended one by one into one mesh must not copy the
  // whole mesh each time.
  auto grow = [](auto& v, std::size_t extra) {
    if (v.capacity() < v.size() + extra) v.reserve(std::max(v.size() + extra, 2 * v.capacity()));
  };
  grow(vertices, other.vertices.size());
  for (const auto& v : other.vertices) {
    glm::vec3 n = normalMatrix * v.normal;
    const float len = glm::length(n);
    // A zero normal stays zero here instead of turning into NaN through the division.
    if (len > 0.0f) n /= len;
    vertices.push_back({glm::vec3(m * glm::vec4(v.position, 1.0f)), n, v.uv});
  }
  grow(indices, other.indices.size());
  // Indices left over after the last whole triangle are dropped: of 7, the first 6 are copied.
  for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3) {
    const std::uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
    indices.push_back(base + a);
    indices.push_back(base + (mirrored ? c : b));
    indices.push_back(base + (mirrored ? b : c));
  }
  Touch();
}

// Everything derived from the lists has to be saved before they are cleared. GpuResources calls
// this after uploading a draw-only mesh. Calling it again is harmless, as empty lists leave the
// saved values alone.
void Mesh::ReleaseLists() {
  faceted();  // worked out while the lists are here
  if (!indices.empty()) releasedTriangles_ = indices.size() / 3;
  if (!vertices.empty()) {
    releasedMin_ = boundsMin();
    releasedMax_ = boundsMax();
  }
  vertices.clear();
  vertices.shrink_to_fit();
  indices.clear();
  indices.shrink_to_fit();
}

bool Mesh::faceted() const {
  // The answer is cached per version. With no indices the last answer stands, which is what keeps
  // it valid after ReleaseLists.
  if (facetedVersion_ == version_ || indices.empty()) return faceted_;
  facetedVersion_ = version_;
  faceted_ = true;
  for (std::size_t i = 0; i + 2 < indices.size() && faceted_; i += 3) {
    // Normals are compared exactly, and the loop ends at the first triangle whose corners differ.
    // A box passes; a cylinder fails on its curved side.
    const glm::vec3& n = vertices[indices[i]].normal;
    faceted_ = vertices[indices[i + 1]].normal == n && vertices[indices[i + 2]].normal == n;
  }
  return faceted_;
}

glm::vec3 Mesh::boundsMin() const {
  if (vertices.empty()) return releasedMin_;
  glm::vec3 lo(std::numeric_limits<float>::max());
  for (const auto& v : vertices) lo = glm::min(lo, v.position);
  return lo;
}

glm::vec3 Mesh::boundsMax() const {
  if (vertices.empty()) return releasedMax_;
  // lowest(), not min(): for floats min() is the smallest positive value, which would win over a
  // mesh lying wholly at negative coordinates.
  glm::vec3 hi(std::numeric_limits<float>::lowest());
  for (const auto& v : vertices) hi = glm::max(hi, v.position);
  return hi;
}

}  // namespace parkade
