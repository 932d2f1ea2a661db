/*
 * Lays out the lots that carry no ordinary street front, writing ground, planting and props into
 * the shared CityBuild. Build picks one of four layouts from the block's use; each covers the lot
 * with ground first and then adds details a few millimetres to centimetres higher, so the small
 * height steps decide what shows on top. Positions come from the lot's corner average, its
 * bounding box or Scatter, which draws candidates from the build's random numbers. Those draws are
 * consumed in call order, so adding or moving one changes what later calls produce.
 */
#include "content/city/CityGreenBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"
#include "platform/render/Mesh.h"

namespace parkade {

using namespace city_geo;

namespace {

const Mesh& Cylinder() {
  static const MeshRef m = Mesh::Cylinder(6);
  return *m;
}
// Built on the first call and kept by the static reference, so every tree shares one mesh and the
// returned reference stays valid.
const Mesh& Ball() {
  static const MeshRef m = Mesh::Sphere(6);
  return *m;
}

// The average of the corners, not the centre of area: extra corners along one side pull it that
// way. The polygon must not be empty, as the sum is divided by its size.
glm::vec2 Centre(const std::vector<glm::vec2>& poly) {
  glm::vec2 c(0.0f);
  for (glm::vec2 p : poly) c += p;
  return c / static_cast<float>(poly.size());
}

// Needs at least one corner, because front() seeds both limits.
void Bounds(const std::vector<glm::vec2>& poly, glm::vec2& lo, glm::vec2& hi) {
  lo = hi = poly.front();
  for (glm::vec2 p : poly) lo = glm::min(lo, p), hi = glm::max(hi, p);
}

// Points scattered over a polygon, at least `gap` apart, kept `margin` inside it.
std::vector<glm::vec2> Scatter(CityBuild& b, const std::vector<glm::vec2>& poly, int count, float gap, float margin,
                               const std::vector<std::pair<glm::vec2, float>>& avoid = {}) {
  // Bounds reads the first corner of the shrunken polygon, so the margin must leave something of
  // it.
  const std::vector<glm::vec2> safe = Inset(poly, margin);
  glm::vec2 lo, hi;
  Bounds(safe, lo, hi);
  std::vector<glm::vec2> out;
  // The cap of eight tries per wanted point ends the loop when the polygon is too tight, so
  // callers may get fewer points than they asked for. With a count of 6, at most 48 candidates are
  // drawn.
  for (int tries = 0; tries < count * 8 && static_cast<int>(out.size()) < count; ++tries) {
    const glm::vec2 p(b.Uniform(lo.x, hi.x), b.Uniform(lo.y, hi.y));
    if (!Inside(safe, p)) continue;
    bool ok = true;
    for (glm::vec2 q : out) ok = ok && glm::distance(p, q) >= gap;
    // Each avoid entry is a centre and a radius, tested against the point itself; the width of
    // what is later placed there is not counted.
    for (const auto& [c, r] : avoid) ok = ok && glm::distance(p, c) >= r;
    if (ok) out.push_back(p);
  }
  return out;
}

void Bench(CityBuild& b, glm::vec2 at, float yaw) {
  b.furniture.At(at);
  b.furniture.Box(b.look.trunk, at, 0.42f, {1.8f, 0.08f, 0.5f}, yaw);
  // The backrest sits 0.22 m behind the seat's middle, opposite to (sin yaw, cos yaw): at yaw 0 it
  // is shifted towards -z.
  const glm::vec2 back(std::sin(yaw) * -0.22f, std::cos(yaw) * -0.22f);
  b.furniture.Box(b.look.trunk, at + back, 0.5f, {1.8f, 0.45f, 0.06f}, yaw);
  b.furniture.Box(b.look.darkMetal, at, 0.0f, {1.6f, 0.42f, 0.4f}, yaw);
}

}  // namespace

void CityGreenBuilder::Tree(CityBuild& b, glm::vec2 at, float size) {
  const float h = 2.2f * size;
  b.green.At(at);
  // Place takes the middle of the mesh, hence half the trunk height. At size 1 the trunk is 2.2 m
  // tall, the lower ball is centred at 2.2 + 0.35 * 3.2 = 3.32 m and the upper one at 4.6 m.
  b.green.Place(b.look.trunk, Cylinder(), {at.x, 0.5f * h, at.y}, 0.0f, {0.28f * size, h, 0.28f * size});
  // Drawn once per tree, so both balls of a crown have the same leaves.
  const MaterialRef& leaves = b.Pick(3) ? b.look.leaves : b.look.leavesDark;
  const float crown = 3.2f * size;
  b.green.Place(leaves, Ball(), {at.x, h + 0.35f * crown, at.y}, 0.0f, {crown, crown * 1.1f, crown});
  b.green.Place(leaves, Ball(), {at.x + 0.35f * size, h + 0.75f * crown, at.y - 0.2f * size}, 0.0f,
                glm::vec3(crown * 0.7f));
  // Only the trunk is solid; the crown has no collider.
  b.Solid(at, 0.0f, {0.35f * size, h, 0.35f * size}, 0.0f);
}

// An unrecognised use falls through to Square. The sign of Area depends on the winding, hence the
// abs; a park of exactly 200 by 200 m is still a small one, as the comparison is strict.
void CityGreenBuilder::Build(CityBuild& b, const MapBlock& block, const std::vector<glm::vec2>& lot) {
  if (block.use == "park") Park(b, lot, std::abs(Area(lot)) > 40000.0f);
  else if (block.use == "carpark") CarPark(b, lot);
  else if (block.use == "school") School(b, lot);
  else Square(b, lot);
}

void CityGreenBuilder::Park(CityBuild& b, const std::vector<glm::vec2>& lot, bool big) {
  b.green.At(Centre(lot));
  b.LotGround(b.look.grass, lot, 0.16f, 6.0f);
  // Paths from the middle of each side to the centre, a pond in the big park.
  const glm::vec2 c = Centre(lot);
  std::vector<std::pair<glm::vec2, float>> avoid;
  const float pond = big ? 45.0f : 0.0f;
  const glm::vec2 pondAt = c + glm::vec2(40.0f, 40.0f) * (big ? 1.0f : 0.0f);
  if (big) {
    std::vector<glm::vec2> ring;
    for (int i = 0; i < 24; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / 24.0f;
      // An ellipse with half axes of 45 m along x and 31.5 m along z.
      ring.push_back(pondAt + glm::vec2(std::cos(a) * pond, std::sin(a) * pond * 0.7f));
    }
    b.green.At(pondAt);
    // The negative inset widens the ring by 2.5 m. The sand lies 0.01 m below the water, so it
    // shows only as a rim.
    b.green.Flat(b.look.sand, Inset(ring, -2.5f), 0.17f, 3.0f);
    b.green.Flat(b.look.water, ring, 0.18f, 10.0f);
    avoid.push_back({pondAt, pond + 6.0f});
  }
  for (std::size_t i = 0; i < lot.size(); ++i) {
    const glm::vec2 a = lot[i], e = lot[(i + 1) % lot.size()];
    // Short sides, such as cut corners, get neither path nor bench.
    if (glm::distance(a, e) < 30.0f) continue;
    const glm::vec2 mid = 0.5f * (a + e);
    b.green.At(mid);
    b.green.Ribbon(b.look.paving, {mid, c}, 1.6f, 0.175f, glm::vec2(2.0f));
    // Circles along the path keep trees off it. They are 5% of the path apart: on a 100 m path
    // that is 5 m, so circles of 4 m radius overlap.
    for (float t = 0.15f; t < 0.9f; t += 0.05f) avoid.push_back({glm::mix(mid, c, t), 4.0f});
    Bench(b, glm::mix(mid, c, 0.5f) + Right(glm::normalize(c - mid)) * 2.6f, YawOf(Right(glm::normalize(c - mid))));
  }
  const float area = std::abs(Area(lot));
  // One tree is wanted per 420 square metres, so 42000 asks for 100. This has to come last, once
  // the pond and all paths are in the avoid list.
  for (glm::vec2 p : Scatter(b, lot, static_cast<int>(area / 420.0f), 7.0f, 3.0f, avoid)) Tree(b, p, b.Uniform(0.8f, 1.5f));
}

void CityGreenBuilder::CarPark(CityBuild& b, const std::vector<glm::vec2>& lot) {
  b.green.At(Centre(lot));
  b.LotGround(b.look.asphalt, lot, 0.155f, 8.0f);
  glm::vec2 lo, hi;
  Bounds(lot, lo, hi);
  // Rows of bays along x, an aisle between each pair of rows.
  const float bayW = 2.6f, bayL = 5.2f, aisle = 7.0f;
  const std::vector<glm::vec2> safe = Inset(lot, 2.5f);
  // Each step is two rows and an aisle, 2 * 5.2 + 7 = 17.4 m, and is taken only if it fits whole.
  // With z from 0 to 50, modules start at 4 and 21.4; the next, at 38.8, would end at 56.2.
  for (float z = lo.y + 4.0f; z + 2 * bayL + aisle < hi.y; z += 2 * bayL + aisle) {
    for (int side = 0; side < 2; ++side) {
      const float z0 = z + side * (bayL + aisle);
      for (float x = lo.x + 4.0f; x + bayW < hi.x - 4.0f; x += bayW) {
        const glm::vec2 c(x + 0.5f * bayW, z0 + 0.5f * bayL);
        // The bounding box may reach past a slanted lot, so bays near its edge are dropped one by
        // one.
        if (!Inside(safe, c + glm::vec2(0, -0.5f * bayL)) || !Inside(safe, c + glm::vec2(bayW, 0.5f * bayL))) continue;
        b.green.At(c);
        // Only the bay's low-x line is painted; the next bay's line closes it on the other side.
        b.green.Ribbon(b.look.roadPaint, {{x, z0}, {x, z0 + bayL}}, 0.06f, 0.166f, glm::vec2(1.0f));
        // Records a car's place and heading without drawing it. The second row is turned by half a
        // turn, so the two rows face opposite ways.
        if (b.Uniform(0, 1) < 0.55f) b.parked.push_back({c, side ? 3.14159f : 0.0f});
      }
    }
  }
  for (glm::vec2 p : Scatter(b, lot, 6, 20.0f, 1.0f)) {
    b.furniture.At(p);
    b.furniture.Box(b.look.metal, p, 0.0f, {0.16f, 7.0f, 0.16f}, 0.0f);
  }
}

void CityGreenBuilder::School(CityBuild& b, const std::vector<glm::vec2>& lot) {
  const glm::vec2 c = Centre(lot);
  b.green.At(c);
  b.LotGround(b.look.grass, lot, 0.16f, 6.0f);
  glm::vec2 lo, hi;
  Bounds(lot, lo, hi);
  // A long two-storey building along the north side with two wings, the yard in front.
  const CityLook& k = b.look;
  const float depth = 14.0f, height = 8.0f;
  const float x0 = lo.x + 12.0f, x1 = hi.x - 12.0f, z0 = lo.y + 4.0f;
  // Extrudes the front p to q by `depth` along `inward`. The walls run p, q, q2, p2 and back,
  // keeping one winding so that all face outwards; the collider has its length along local z,
  // which the yaw turns onto the front.
  auto block = [&](glm::vec2 p, glm::vec2 q, glm::vec2 inward) {
    const glm::vec2 p2 = p + inward * depth, q2 = q + inward * depth;
    b.buildings.At(0.5f * (p + q2));
    const glm::vec2 tile(CityLook::kBay, CityLook::kFloor);
    b.buildings.Wall(k.panel[2], p, q, 0, height, tile);
    b.buildings.Wall(k.panel[2], q, q2, 0, height, tile);
    b.buildings.Wall(k.panel[2], q2, p2, 0, height, tile);
    b.buildings.Wall(k.panel[2], p2, p, 0, height, tile);
    b.buildings.Flat(k.roof, {p, q, q2, p2}, height, 4.0f);
    const glm::vec2 along = q - p;
    b.Solid(0.25f * (p + q + p2 + q2), 0.0f, {depth, height, glm::length(along)}, YawOf(glm::normalize(along)));
  };
  // Fronts face the street to their right: run them so that holds (counter-clockwise on the map).
  block({x1, z0}, {x0, z0}, {0, 1});
  // The wings start where the main building's depth ends, so the three volumes touch without
  // overlapping.
  block({x0, z0 + depth}, {x0, z0 + depth + 30.0f}, {1, 0});
  block({x1, z0 + depth + 30.0f}, {x1, z0 + depth}, {-1, 0});
  const std::vector<glm::vec2> yard = {{x0 + depth + 3, z0 + depth + 3}, {x1 - depth - 3, z0 + depth + 3},
                                       {x1 - depth - 3, hi.y - 10}, {x0 + depth + 3, hi.y - 10}};
  b.green.Flat(k.asphalt, yard, 0.17f, 8.0f);
  // A painted court and the fence round the grounds.
  const glm::vec2 yc = Centre(yard);
  b.green.Ribbon(k.roadPaint, {yc - glm::vec2(12, 0), yc + glm::vec2(12, 0)}, 0.05f, 0.18f, glm::vec2(1.0f));
  b.green.Ribbon(k.roadPaint, {yc - glm::vec2(0, 7), yc + glm::vec2(0, 7)}, 0.05f, 0.18f, glm::vec2(1.0f));
  const std::vector<glm::vec2> fence = Inset(lot, 0.5f);
  for (std::size_t i = 0; i < fence.size(); ++i) {
    const glm::vec2 a = fence[i], e = fence[(i + 1) % fence.size()];
    b.furniture.At(a);
    b.furniture.Ribbon(k.darkMetal, {a, e}, 0.03f, 1.4f, glm::vec2(1.0f));
    // Posts stand about 2.5 m apart: a 50 m side steps t by 0.05. The max keeps the step at 1 or
    // less and avoids dividing by zero, so a tiny side still gets its first post. The end corner
    // belongs to the next side.
    for (float t = 0.0f; t < 1.0f; t += 2.5f / std::max(glm::distance(a, e), 2.5f))
      b.furniture.Box(k.darkMetal, glm::mix(a, e, t), 0.0f, {0.06f, 1.4f, 0.06f}, 0.0f);
  }
  // The strip is 9 m deep and the yard stops 10 m short of the same edge, so no trunk lands on the
  // asphalt.
  for (glm::vec2 p : Scatter(b, {{lo.x, hi.y - 9}, {hi.x, hi.y - 9}, {hi.x, hi.y}, {lo.x, hi.y}}, 8, 9.0f, 2.0f))
    Tree(b, p, 1.1f);
}

void CityGreenBuilder::Square(CityBuild& b, const std::vector<glm::vec2>& lot) {
  const glm::vec2 c = Centre(lot);
  b.green.At(c);
  b.LotGround(b.look.paving, lot, 0.16f, 2.0f);
  // The fountain: a basin, water, a column.
  b.furniture.At(c);
  // The basin is 12 m wide with its top at 0.7 m; the water is 11 m wide and reaches 0.45 + 0.36 =
  // 0.81 m, so it shows above the concrete.
  for (int i = 0; i < 2; ++i)
    b.furniture.Place(i ? b.look.water : b.look.concrete, Cylinder(), {c.x, 0.35f + 0.1f * i, c.y}, 0.0f,
                      {12.0f - 1.0f * i, 0.7f + 0.02f * i, 12.0f - 1.0f * i});
  b.furniture.Place(b.look.concrete, Cylinder(), {c.x, 1.6f, c.y}, 0.0f, {1.2f, 3.2f, 1.2f});
  b.Solid(c, 0.0f, {11.0f, 0.8f, 11.0f}, 0.0f);
  glm::vec2 lo, hi;
  Bounds(lot, lo, hi);
  // The grid skips everything within 16 m of the centre, which leaves room for the basin, 6 m in
  // radius, and the benches at 10 m.
  for (float x = lo.x + 10; x < hi.x - 5; x += 18)
    for (float z = lo.y + 10; z < hi.y - 5; z += 18)
      if (glm::distance(glm::vec2(x, z), c) > 16.0f && Inside(lot, {x, z})) Tree(b, {x, z}, 0.9f);
  for (int i = 0; i < 4; ++i) {
    const float a = 1.5707963f * static_cast<float>(i);
    Bench(b, c + glm::vec2(std::cos(a), std::sin(a)) * 10.0f, a);
  }
}

}  // namespace parkade
