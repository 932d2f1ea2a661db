#include "content/city/CityBlockBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "content/city/CityGreenBuilder.h"
#include "content/city/CityRoadBuilder.h"
#include "content/city/CityTerrace.h"

namespace parkade {

using namespace city_geo;

namespace {

// How far the kerb stands from an outline edge: the half width of the road along it.
float RoadBeside(const LaneGraph& g, glm::vec2 a, glm::vec2 b) {
  const glm::vec2 mid = 0.5f * (a + b);
  float best = 1e9f, half = 0.0f;
  for (const RoadInfo& r : g.roads()) {
    const float d = r.centre.Project(mid).distance;
    if (d < best) best = d, half = r.halfWidth;
  }
  return best < 2.0f ? half : 0.0f;
}

// The rounding of a block corner at an intersection: from the box's edge to the kerbs.
float CornerRadius(const LaneGraph& g, glm::vec2 corner, float kerbA, float kerbB) {
  for (const Intersection& x : g.intersections())
    if (glm::distance(x.centre, corner) < 1.0f) return std::clamp(x.radius - std::max(kerbA, kerbB) - 0.5f, 2.0f, 16.0f);
  return 0.0f;
}

struct District {
  float depth, minWidth, maxWidth;
  int minFloors, maxFloors;
  float shopShare;
  bool pitched;
};

District Of(const std::string& name) {
  if (name == "downtown") return {24.0f, 16.0f, 30.0f, 5, 14, 0.8f, false};
  if (name == "oldtown") return {14.0f, 7.0f, 13.0f, 2, 4, 0.6f, true};
  return {18.0f, 10.0f, 20.0f, 3, 6, 0.35f, false};
}

const MaterialRef& FacadeFor(CityBuild& b, const std::string& district, int floors) {
  const CityLook& k = b.look;
  if (district == "oldtown") return b.Pick(3) == 0 ? k.plaster[b.Pick(int(k.plaster.size()))] : k.brick[b.Pick(int(k.brick.size()))];
  if (district == "downtown" && floors >= 7) return b.Pick(3) ? k.office[b.Pick(int(k.office.size()))] : k.panel[b.Pick(int(k.panel.size()))];
  switch (b.Pick(3)) {
    case 0: return k.brick[b.Pick(int(k.brick.size()))];
    case 1: return k.panel[b.Pick(int(k.panel.size()))];
    default: return k.plaster[b.Pick(int(k.plaster.size()))];
  }
}

// One building: its footprint a rectangle along the street (front edge p -> q, depth inward).
void Building(CityBuild& b, CityTerrace& terrace, glm::vec2 p, glm::vec2 q, glm::vec2 inward, float depth,
              const District& d, const std::string& district) {
  const CityLook& k = b.look;
  const int floors = d.minFloors + b.Pick(d.maxFloors - d.minFloors + 1);
  const bool shop = b.Uniform(0, 1) < d.shopShare;
  const float ground = shop ? CityLook::kShopHeight : 0.0f;
  const float height = ground + CityLook::kFloor * static_cast<float>(shop ? floors - 1 : floors) + 0.6f;
  const MaterialRef& facade = FacadeFor(b, district, floors);
  const glm::vec2 p2 = p + inward * depth, q2 = q + inward * depth;
  const glm::vec2 centre = 0.25f * (p + q + p2 + q2);
  b.buildings.At(centre);
  b.roofs.At(centre);
  const glm::vec2 tile(CityLook::kBay, CityLook::kFloor);
  // The lot runs counter-clockwise, so walls from p to q face the street (right of their
  // direction); the others go round: q -> q2, q2 -> p2, p2 -> p.
  if (shop) {
    const int kind = b.Pick(CityLook::kShopKinds);
    b.buildings.Wall(k.shops, p, q, 0.0f, ground, {CityLook::kShopBay, CityLook::kShopHeight * CityLook::kShopKinds}, 0.0f,
                     static_cast<float>(kind) * CityLook::kShopHeight);
    const glm::vec2 out = -inward * 1.1f;  // the awning over the shop windows
    b.roofs.Flat(k.darkMetal, {p, q, q + out, p + out}, ground - 0.35f, 1.0f);
  }
  const float rise = d.pitched ? 0.35f * depth : 0.0f;
  const int house = terrace.House({p, q, q2, p2}, height, rise, depth);
  terrace.Wall(house, facade, p, q, ground, height, tile);
  terrace.Wall(house, facade, q, q2, 0.0f, height, tile);
  terrace.Wall(house, facade, q2, p2, 0.0f, height, tile);
  terrace.Wall(house, facade, p2, p, 0.0f, height, tile);
  if (d.pitched) {
    // A gabled roof, its ridge along the street.
    const glm::vec2 rp = 0.5f * (p + p2), rq = 0.5f * (q + q2);
    const glm::vec3 P(p.x, height, p.y), Q(q.x, height, q.y), P2(p2.x, height, p2.y), Q2(q2.x, height, q2.y);
    const glm::vec3 RP(rp.x, height + rise, rp.y), RQ(rq.x, height + rise, rq.y);
    const float w = glm::distance(p, q), slope = std::hypot(0.5f * depth, rise);
    const glm::vec3 nFront = glm::normalize(glm::vec3(-inward.x * rise, 0.5f * depth, -inward.y * rise));
    const glm::vec3 nBack = glm::normalize(glm::vec3(inward.x * rise, 0.5f * depth, inward.y * rise));
    b.roofs.Quad(k.roofTiles, P, Q, RQ, RP, nFront, {0, 0}, {w / 3, 0}, {w / 3, slope / 3}, {0, slope / 3});
    b.roofs.Quad(k.roofTiles, Q2, P2, RP, RQ, nBack, {0, 0}, {w / 3, 0}, {w / 3, slope / 3}, {0, slope / 3});
    terrace.Gable(house, facade, p2, p);
    terrace.Gable(house, facade, q, q2);
  } else {
    b.roofs.Flat(k.roof, {p, q, q2, p2}, height, 4.0f);
    // A parapet band and, on tall ones, a plant room on the roof.
    if (floors >= 6) {
      const glm::vec2 c = centre;
      const glm::vec2 along = glm::normalize(q - p);
      b.roofs.Box(k.concrete, c, height, {std::min(6.0f, 0.4f * glm::distance(p, q)), 2.4f, std::min(5.0f, 0.4f * depth)},
                      YawOf(along), glm::vec2(2.0f));
    }
  }
  const glm::vec2 along = q - p;
  // Turned to face along the street: its length runs along the box's own z.
  b.Solid(centre, 0.0f, {depth, height, glm::length(along)}, YawOf(glm::normalize(along)));
  const float top = height + (d.pitched ? 0.35f * depth : floors >= 6 ? 2.4f : 0.0f);
  b.sight->AddBuilding(centre, {depth, glm::length(along)}, YawOf(glm::normalize(along)), height, top);
}

}  // namespace

std::vector<glm::vec2> CityBlockBuilder::Lot(CityBuild& b, const MapBlock& block, std::vector<glm::vec2>* kerbOut) {
  const LaneGraph& g = b.net->graph();
  const auto& o = block.outline;
  const std::size_t n = o.size();
  std::vector<float> kerbs(n);
  for (std::size_t i = 0; i < n; ++i) kerbs[i] = RoadBeside(g, o[i], o[(i + 1) % n]);
  const std::vector<glm::vec2> sharp = InsetEdges(o, kerbs);
  std::vector<float> radius(n);
  for (std::size_t i = 0; i < n; ++i) radius[i] = CornerRadius(g, o[i], kerbs[(i + n - 1) % n], kerbs[i]);
  const std::vector<glm::vec2> kerb = Round(sharp, radius);
  const std::vector<glm::vec2> inner = Inset(kerb, CityRoadBuilder::kPavementWidth);
  if (kerbOut) *kerbOut = kerb;
  return inner;
}

namespace {

// At a sharp corner of a block (where the diagonal avenue meets the grid) the two
// carriageways leave a wedge between them and the rounded kerb: asphalt under it, from the
// corner of the block out along the kerb.
void SharpCorners(CityBuild& b, const std::vector<glm::vec2>& outline, const std::vector<glm::vec2>& kerb) {
  const std::size_t n = outline.size(), m = kerb.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 o = outline[i];
    const glm::vec2 a = glm::normalize(outline[(i + n - 1) % n] - o), c = glm::normalize(outline[(i + 1) % n] - o);
    if (glm::dot(a, c) < 0.3f) continue;  // wider than about 70 degrees: the boxes cover it
    constexpr float kReach = 45.0f;
    std::size_t nearest = 0;
    for (std::size_t k = 1; k < m; ++k)
      if (glm::distance(kerb[k], o) < glm::distance(kerb[nearest], o)) nearest = k;
    std::size_t first = nearest, count = 1;
    while (count < m && glm::distance(kerb[(first + m - 1) % m], o) < kReach) first = (first + m - 1) % m, ++count;
    while (count < m && glm::distance(kerb[(first + count) % m], o) < kReach) ++count;
    std::vector<glm::vec2> wedge = {o};
    for (std::size_t k = 0; k < count; ++k) wedge.push_back(kerb[(first + k) % m]);
    b.streets.At(o);
    b.streets.Flat(b.look.asphalt, wedge, -0.01f, 8.0f);
  }
}

}  // namespace

void CityBlockBuilder::Build(CityBuild& b) {
  for (const MapBlock& block : b.net->map().blocks) {
    std::vector<glm::vec2> kerb;
    const std::vector<glm::vec2> lot = Lot(b, block, &kerb);
    CityRoadBuilder::Pavement(b, kerb, lot, true);
    SharpCorners(b, block.outline, kerb);
    if (block.use == "buildings") Buildings(b, block, lot);
    else CityGreenBuilder::Build(b, block, lot);
  }
}

void CityBlockBuilder::Buildings(CityBuild& b, const MapBlock& block, const std::vector<glm::vec2>& lot) {
  const District d = Of(block.district);
  CityTerrace terrace;
  // The gardens behind the street fronts, with a few trees.
  b.LotGround(b.look.grass, lot, 0.02f, 6.0f);
  const std::vector<glm::vec2> yard = Inset(lot, d.depth + 4.0f);
  if (std::abs(Area(yard)) > 400.0f && Area(yard) * Area(lot) > 0.0f) {
    glm::vec2 lo = yard.front(), hi = yard.front();
    for (glm::vec2 p : yard) lo = glm::min(lo, p), hi = glm::max(hi, p);
    // A low house or two in the big yards, trees round them.
    std::vector<std::pair<glm::vec2, glm::vec2>> houses;
    const glm::vec2 span = hi - lo;
    if (span.x > 40.0f && span.y > 40.0f) {
      const int count = 1 + b.Pick(2);
      for (int h = 0; h < count; ++h) {
        const glm::vec2 size(b.Uniform(14.0f, 0.35f * span.x), b.Uniform(12.0f, 0.3f * span.y));
        const glm::vec2 c = lo + glm::vec2((h + 0.5f) / count * span.x, b.Uniform(0.35f, 0.65f) * span.y);
        const glm::vec2 p = c - 0.5f * size, q = p + glm::vec2(size.x, 0.0f);
        if (!Inside(yard, p) || !Inside(yard, q) || !Inside(yard, p + glm::vec2(0.0f, size.y)) ||
            !Inside(yard, q + glm::vec2(0.0f, size.y)))
          continue;  // a yard that is not a rectangle (by the diagonal avenue)
        Building(b, terrace, p, q, {0.0f, 1.0f}, size.y, {size.y, 0, 0, 2, 4, 0.0f, d.pitched}, block.district);
        houses.push_back({c, size});
      }
    }
    for (int t = 0; t < 14; ++t) {
      const glm::vec2 p(b.Uniform(lo.x, hi.x), b.Uniform(lo.y, hi.y));
      bool clear = Inside(yard, p);
      for (const auto& [c, size] : houses)
        clear = clear && (std::abs(p.x - c.x) > 0.5f * size.x + 4.0f || std::abs(p.y - c.y) > 0.5f * size.y + 4.0f);
      if (clear) CityGreenBuilder::Tree(b, p, b.Uniform(0.9f, 1.4f));
    }
  }
  std::vector<glm::vec2> ccw = lot;
  if (Area(ccw) < 0.0f) std::reverse(ccw.begin(), ccw.end());
  // Long straight edges of the lot (its rounded corners are short ones).
  const std::size_t n = ccw.size();
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 a = ccw[i], c = ccw[(i + 1) % n];
    const float len = glm::distance(a, c);
    if (len < 20.0f) continue;
    const glm::vec2 dir = (c - a) / len, inward = -Right(dir);
    // Corners: the next edge's buildings start where this edge's end, so keep `depth` clear at
    // this edge's far end and build a corner house at its start.
    const float depth = d.depth;
    float s = 0.0f;
    const float end = len - depth;
    while (s < end - 4.0f) {
      float w = b.Uniform(d.minWidth, d.maxWidth);
      if (end - (s + w) < d.minWidth * 0.6f) w = end - s;
      // Wall to wall with the next house: the walls between them are never built.
      const glm::vec2 p = a + dir * s, q = a + dir * (s + w);
      Building(b, terrace, p, q, inward, depth, d, block.district);
      s += w;
    }
  }
  terrace.Build(b.buildings);
}

}  // namespace parkade
