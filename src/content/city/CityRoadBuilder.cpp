/*
 * Lays the streets of the lane graph into `b.streets`, in three passes that Build runs in turn:
 * asphalt, paint, then pavements along sides with no block. The layers are kept apart by height:
 * roads at 0, intersection boxes at 4 mm, paint at 12 mm and stop lines a millimetre higher, so
 * overlapping pieces do not flicker. Before each piece, At picks the chunk it goes into, so a new
 * piece needs its own At or it lands in the chunk of the one before. Pavement can also be called
 * from outside, and it adds solids as well as meshes.
 */
#include "content/city/CityRoadBuilder.h"

#include <algorithm>
#include <cmath>

#include "content/city/CityBuild.h"

namespace parkade {

using namespace city_geo;

namespace {

// Roads and boxes share this tile, and Flat takes uv from ground metres, so the asphalt pattern
// runs on across their seams.
constexpr float kAsphaltTile = 8.0f;

// Convex hull by sorting the points and walking them twice, once for each side. Popping on a cross
// product of zero as well drops duplicates and points along a straight edge. Needs at least one
// point, as `pts.size() - 1` would wrap on none.
std::vector<glm::vec2> Hull(std::vector<glm::vec2> pts) {
  std::sort(pts.begin(), pts.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<glm::vec2> h(2 * pts.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && Cross(h[k - 1] - h[k - 2], pts[i] - h[k - 2]) <= 0) --k;
    h[k++] = pts[i];
  }
  // The way back; `t` keeps it from popping points of the first chain.
  for (std::size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && Cross(h[k - 1] - h[k - 2], pts[i - 1] - h[k - 2]) <= 0) --k;
    h[k++] = pts[i - 1];
  }
  // The walk ends on the point it began with, so that repeat is cut off.
  h.resize(k > 1 ? k - 1 : k);
  return h;
}

// A painted line: pieces `dash` long every `period` metres (solid when dash >= period), along
// `path` between s0 and s1, moved `offset` to the right.
void Line(CityBuild& b, const LanePath& path, float s0, float s1, float offset, float width,
          float dash, float period, const MaterialRef& paint) {
  const LanePath moved = path.Offset(offset);
  for (float s = s0; s < s1; s += period) {
    // With 4 m dashes every 10 m from 10 to 32, the pieces are 10-14, 20-24 and 30-32. A solid
    // line passes a huge period and comes out as one piece.
    const float e = std::min(s + std::min(dash, period), s1);
    const LanePath piece = moved.Cut(s, e);
    b.streets.At(piece.PointAt(0.0f));
    b.streets.Ribbon(paint, piece.points(), 0.5f * width, CityRoadBuilder::kPaintHeight, glm::vec2(1.0f));
  }
}

void Carriageways(CityBuild& b) {
  const LaneGraph& g = b.net->graph();
  for (const RoadInfo& r : g.roads()) {
    const auto& pts = r.centre.points();
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
      // Neighbouring centre points must differ, or normalize gets a zero vector.
      const glm::vec2 d = glm::normalize(pts[i + 1] - pts[i]), n = Right(d) * r.halfWidth;
      b.streets.At(0.5f * (pts[i] + pts[i + 1]));
      b.streets.Flat(b.look.asphalt, {pts[i] - n, pts[i] + n, pts[i + 1] + n, pts[i + 1] - n}, 0.0f, kAsphaltTile);
    }
  }
  // Each box: the hull of its roads' edges where their lanes stop.
  for (const Intersection& x : g.intersections()) {
    std::vector<glm::vec2> pts;
    for (const RoadInfo& r : g.roads()) {
      if (r.from != x.node && r.to != x.node) continue;
      const bool start = r.from == x.node;
      // Where the box's radius cuts the road, held within its length: for a 100 m road and a
      // radius of 12, at 12 from its start or 88 at its end.
      const float s = start ? std::min(x.radius, r.centre.length()) : std::max(0.0f, r.centre.length() - x.radius);
      const glm::vec2 p = r.centre.PointAt(s), n = Right(r.centre.DirectionAt(s)) * r.halfWidth;
      pts.push_back(p + n);
      pts.push_back(p - n);
    }
    // Each road gives two points, so a node with a single road gets no box.
    if (pts.size() < 4) continue;
    b.streets.At(x.centre);
    // Roads run their full length under the box, so it lies 4 mm above them.
    b.streets.Flat(b.look.asphalt, Hull(pts), 0.004f, kAsphaltTile);
  }
}

void Markings(CityBuild& b) {
  const LaneGraph& g = b.net->graph();
  const float lw = g.laneWidth();
  for (const RoadInfo& r : g.roads()) {
    const float s0 = r.trimFrom, s1 = r.centre.length() - r.trimTo;
    if (r.lanes == 1) {
      Line(b, r.centre, s0, s1, 0.0f, 0.14f, 3.0f, 9.0f, b.look.roadPaint);
    } else {
      for (float side : {-0.13f, 0.13f}) Line(b, r.centre, s0, s1, side, 0.12f, 1e9f, 1e9f, b.look.yellowPaint);
      // `lanes` counts one direction: with 3 lanes of 3.5 m the lines lie 3.5 and 7 m out on both
      // sides. They stop 2 m short of the trimmed ends.
      for (int k = 1; k < r.lanes; ++k)
        for (float side : {-1.0f, 1.0f}) Line(b, r.centre, s0 + 2.0f, s1 - 2.0f, side * k * lw, 0.12f, 4.0f, 10.0f, b.look.roadPaint);
    }
  }
  for (const Approach& a : g.approaches()) {
    const Intersection& x = g.intersections()[a.node];
    // At lights every approach gets a line; at a give-way only those without priority.
    const bool stop = x.control == NodeControl::Signal || (x.control == NodeControl::GiveWay && !a.priority);
    if (!stop) continue;
    const Lane& kerb = g.lanes()[a.lanes.front()];
    const glm::vec2 right = Right(a.dir);
    // From the end of the kerb lane's path, half a lane out to its edge and 0.3 m back. The
    // approach must have at least one lane.
    const glm::vec2 outer = kerb.path.end() + right * (0.5f * lw) - a.dir * 0.3f;
    const glm::vec2 inner = outer - right * a.width;
    const bool dashed = x.control == NodeControl::GiveWay;
    const float len = a.width;
    for (float s = 0.0f; s < len; s += dashed ? 1.0f : len) {
      const float e = std::min(s + (dashed ? 0.6f : len), len);
      b.streets.At(outer);
      b.streets.Ribbon(b.look.roadPaint, {outer - right * s, outer - right * e}, dashed ? 0.15f : 0.22f, CityRoadBuilder::kPaintHeight + 0.001f,
                       glm::vec2(1.0f));
    }
    (void)inner;
    if (x.control != NodeControl::Signal) continue;
    // The zebra crossing just inside the box, across the whole road.
    const RoadInfo& r = g.roads()[a.road];
    const glm::vec2 mid = a.stopLine + right * (0.5f * a.width) + a.dir * 2.6f;  // the road's centre line
    // Stripes half a metre wide, one every metre: a half width of 7 gives 14, from -6.6 to 6.4.
    for (float t = -r.halfWidth + 0.4f; t < r.halfWidth - 0.3f; t += 1.0f) {
      const glm::vec2 c = mid + right * t;
      b.streets.At(c);
      b.streets.Ribbon(b.look.roadPaint, {c - a.dir * 1.5f, c + a.dir * 1.5f}, 0.25f, CityRoadBuilder::kPaintHeight, glm::vec2(1.0f));
    }
  }
}

// Road sides with no block beside them get a pavement and a verge.
void LooseSides(CityBuild& b) {
  const LaneGraph& g = b.net->graph();
  for (const RoadInfo& r : g.roads()) {
    const float s0 = r.trimFrom, s1 = r.centre.length() - r.trimTo;
    if (s1 - s0 < 2.0f) continue;
    for (float side : {-1.0f, 1.0f}) {
      const float mid = 0.5f * (s0 + s1);
      // One point, 6 m beyond the road's edge at mid-length, decides for the whole side.
      const glm::vec2 probe = r.centre.PointAt(mid) + Right(r.centre.DirectionAt(mid)) * side * (r.halfWidth + 6.0f);
      bool lined = false;
      for (const MapBlock& blk : b.net->map().blocks) lined = lined || Inside(blk.outline, probe);
      if (lined) continue;
      const LanePath kerb = r.centre.Offset(side * r.halfWidth).Cut(s0, s1);
      const LanePath inner = r.centre.Offset(side * (r.halfWidth + CityRoadBuilder::kPavementWidth)).Cut(s0, s1);
      CityRoadBuilder::Pavement(b, kerb.points(), inner.points(), false);
    }
  }
}

}  // namespace

void CityRoadBuilder::Pavement(CityBuild& b, const std::vector<glm::vec2>& kerb,
                               const std::vector<glm::vec2>& inner, bool closed) {
  // Points are paired by index, and extra ones on the longer line are left out. An open pavement
  // needs at least one pair, or `n - 1` wraps.
  const std::size_t n = std::min(kerb.size(), inner.size());
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    const std::size_t j = (i + 1) % n;
    const glm::vec2 k0 = kerb[i], k1 = kerb[j], p0 = inner[i], p1 = inner[j];
    // The kerb stone: its road face and a band on top, then the paving.
    const glm::vec2 s0 = glm::mix(k0, p0, 0.25f / kPavementWidth), s1 = glm::mix(k1, p1, 0.25f / kPavementWidth);
    b.streets.At(0.5f * (k0 + k1));
    const glm::vec2 along = k1 - k0;
    const bool faceRight = Cross(along, p0 - k0) > 0.0f;  // the road lies to the right of k0 -> k1
    // A wall faces right of its first point towards its second, so the ends swap when the road is
    // on the left; otherwise the face would look into the pavement.
    if (faceRight) b.streets.Wall(b.look.kerb, k0, k1, 0.0f, kKerbHeight, glm::vec2(1.0f));
    else b.streets.Wall(b.look.kerb, k1, k0, 0.0f, kKerbHeight, glm::vec2(1.0f));
    // The band takes a twelfth of the way across (0.25 / 3): 25 cm where the lines are
    // kPavementWidth apart.
    b.streets.Flat(b.look.kerb, {k0, k1, s1, s0}, kKerbHeight, 1.0f);
    b.streets.Flat(b.look.paving, {s0, s1, p1, p0}, kKerbHeight, 2.0f);
    const float len = glm::length(along);
    // Very short segments get no solid, which also keeps `along / len` from dividing by zero.
    if (len > 0.5f) {
      const glm::vec2 c = 0.25f * (k0 + k1 + p0 + p1);
      const float width = glm::distance(0.5f * (k0 + k1), 0.5f * (p0 + p1));
      b.Solid(c, 0.0f, {width, kKerbHeight, len}, YawOf(along / len));
    }
  }
}

void CityRoadBuilder::Build(CityBuild& b) {
  Carriageways(b);
  Markings(b);
  LooseSides(b);
}

}  // namespace parkade
