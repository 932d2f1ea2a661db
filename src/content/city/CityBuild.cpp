/*
 * Adds box colliders under one shared parent and lot ground to the street meshes, and holds the
 * plane geometry that turns a block's outline into its kerb and lot. The block builder insets the
 * outline by each edge's own road width, rounds the corners, then insets the result evenly by the
 * pavement. The geometry helpers treat polygons as closed loops, with world z as the vector's y,
 * and keep no state.
 */
#include "content/city/CityBuild.h"

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void CityBuild::Solid(glm::vec2 centre, float base, glm::vec3 size, float yaw) {
  GameObject* g = GameObject::Create("Solid", &colliders);
  g->transform().set_position({centre.x, base, centre.y});
  g->transform().set_rotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  auto* box = g->AddComponent<BoxCollider>();
  box->set_size(size);
  // The object stands at `base`, so the box is lifted by half its height to rest there.
  box->set_center({0.0f, 0.5f * size.y, 0.0f});
}

void CityBuild::LotGround(const MaterialRef& m, const std::vector<glm::vec2>& lot, float y, float tile) {
  glm::vec2 c(0.0f);
  for (glm::vec2 p : lot) c += p;
  streets.At(c / static_cast<float>(lot.size()));
  streets.Flat(m, lot, y, tile);
}

namespace city_geo {

glm::vec2 Right(glm::vec2 dir) { return {dir.y, -dir.x}; }
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }
float YawOf(glm::vec2 dir) { return std::atan2(dir.x, dir.y); }

// Counts the edges crossed by a ray from `p` towards +x: odd means inside. The test on y skips
// level edges, so the division never meets zero.
bool Inside(const std::vector<glm::vec2>& poly, glm::vec2 p) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const glm::vec2 a = poly[i], b = poly[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

float Area(const std::vector<glm::vec2>& poly) {
  float s = 0.0f;
  for (std::size_t i = 0; i < poly.size(); ++i) s += Cross(poly[i], poly[(i + 1) % poly.size()]);
  return 0.5f * s;
}

std::vector<glm::vec2> InsetEdges(const std::vector<glm::vec2>& poly, const std::vector<float>& d) {
  const std::size_t n = poly.size();
  const float sign = Area(poly) > 0.0f ? 1.0f : -1.0f;
  std::vector<glm::vec2> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t prev = (i + n - 1) % n;
    const glm::vec2 a0 = poly[prev], a1 = poly[i], b1 = poly[(i + 1) % n];
    const glm::vec2 da = glm::normalize(a1 - a0), db = glm::normalize(b1 - a1);
    // Inward: the left normal for a polygon whose area is positive.
    const glm::vec2 na = -Right(da) * sign, nb = -Right(db) * sign;
    const glm::vec2 pa = a1 + na * d[prev], pb = a1 + nb * d[i];
    const float den = Cross(da, db);
    // Parallel edges have no single crossing, so the corner just moves by the second edge's inset.
    if (std::abs(den) < 1e-5f) {
      out[i] = pb;
      continue;
    }
    // How far along the first moved edge the second one crosses it: on a left-turning 10 by 10
    // square, corner (10, 0) with insets 2 and 1 gives t = -1 and lands on (9, 2).
    const float t = Cross(pb - pa, db) / den;
    out[i] = pa + da * t;
  }
  return out;
}

std::vector<glm::vec2> Inset(const std::vector<glm::vec2>& poly, float d) {
  return InsetEdges(poly, std::vector<float>(poly.size(), d));
}

std::vector<glm::vec2> Round(const std::vector<glm::vec2>& poly, const std::vector<float>& radius, int steps) {
  const std::size_t n = poly.size();
  std::vector<glm::vec2> out;
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 p = poly[i], a = poly[(i + n - 1) % n], b = poly[(i + 1) % n];
    const float r = radius[i];
    const glm::vec2 ua = glm::normalize(a - p), ub = glm::normalize(b - p);
    const float angle = std::acos(glm::clamp(glm::dot(ua, ub), -1.0f, 1.0f));
    // A nearly straight corner stays as it is, for `ua + ub` almost vanishes there and gives no
    // bisector.
    if (r <= 0.0f || angle < 0.2f || angle > 3.0f) {
      out.push_back(p);
      continue;
    }
    // The arc touches both edges `t` from the corner.
    float t = r / std::tan(0.5f * angle);
    // Under half of each edge, so neighbouring arcs never overlap: a right angle with radius 10
    // and 16 long edges is cut to 7.2.
    t = std::min({t, 0.45f * glm::distance(p, a), 0.45f * glm::distance(p, b)});
    const float rr = t * std::tan(0.5f * angle);
    const glm::vec2 bis = glm::normalize(ua + ub);
    const glm::vec2 centre = p + bis * (rr / std::sin(0.5f * angle));
    const glm::vec2 s = p + ua * t, e = p + ub * t;
    const float a0 = std::atan2(s.y - centre.y, s.x - centre.x);
    float a1 = std::atan2(e.y - centre.y, e.x - centre.x);
    float sweep = a1 - a0;
    while (sweep > 3.14159265f) sweep -= 6.2831853f;
    while (sweep < -3.14159265f) sweep += 6.2831853f;
    for (int k = 0; k <= steps; ++k) {
      const float ang = a0 + sweep * static_cast<float>(k) / static_cast<float>(steps);
      out.push_back(centre + rr * glm::vec2(std::cos(ang), std::sin(ang)));
    }
  }
  return out;
}

}  // namespace city_geo

}  // namespace parkade
