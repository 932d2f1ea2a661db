/*
 * Turns an outline and its dimensions into four meshes. The outline functions answer for one z at
 * a time, SectionAt combines them into a ring of points for the right half, and Stations picks
 * where rings are needed. Build joins neighbouring rings strip by strip, sorts the strips into
 * paint and glass, mirrors them to the left and closes the ends; AddExtras then appends boxes and
 * fills in the lamp positions.
 */
#include "content/cars/CarBodyBuilder.h"

// Sections: the outline (profile, belt, width, underside); cross-sections and stations; the
// loft; ends, windows and extras.

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "content/cars/MeshKit.h"

namespace parkade {

namespace {

using meshkit::BoxInto;
using meshkit::Quad;
using meshkit::Tri;

constexpr float kEndInset = 0.06f;   // the loft stops short of the bumpers' faces
constexpr float kSteep = 0.3f;       // rise per metre above which the top is a window
constexpr float kMinWindow = 0.12f;  // m of glasshouse height before a side window shows

// Reflects a vertex across the car's centre plane for the left half. The normal is reflected too,
// because Tri takes the winding from it.
MeshVertex Mirrored(MeshVertex v) {
  v.position.x = -v.position.x;
  v.normal.x = -v.normal.x;
  v.uv.x = 1.0f - v.uv.x;
  return v;
}

MeshRef Named(const char* name) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  return m;
}

}  // namespace

CarBodyBuilder::CarBodyBuilder(const CarShape& shape, const CarBodyDims& dims) : shape_(shape), dims_(dims) {
  // TopAt walks the points in pairs, so they have to rise in x.
  std::sort(shape_.top.begin(), shape_.top.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  zNose_ = dims_.size.z * 0.5f - kEndInset;
  zTail_ = -zNose_;
}

// ---- the outline -----------------------------------------------------------------------

float CarBodyBuilder::TopAt(float z) const {
  // With the default shape and size, z = -1.075 gives t = -0.25, halfway between the points at
  // -0.3 and -0.2, so the height is 0.78 * 1.45 = 1.131 m. Beyond the outer points the end heights
  // hold.
  const float t = z / dims_.size.z;
  const auto& p = shape_.top;
  if (p.empty()) return dims_.size.y;
  if (t <= p.front().x) return p.front().y * dims_.size.y;
  for (std::size_t i = 1; i < p.size(); ++i) {
    if (t <= p[i].x) {
      const float k = (t - p[i - 1].x) / std::max(p[i].x - p[i - 1].x, 1e-6f);
      return glm::mix(p[i - 1].y, p[i].y, k) * dims_.size.y;
    }
  }
  return p.back().y * dims_.size.y;
}

float CarBodyBuilder::BeltAt(float z) const {
  const float t = glm::clamp(z / dims_.size.z + 0.5f, 0.0f, 1.0f);
  // Where the bonnet or boot dips under the belt line the belt follows it down, so top minus belt
  // is never negative.
  return std::min(glm::mix(shape_.belt.x, shape_.belt.y, t) * dims_.size.y, TopAt(z));
}

float CarBodyBuilder::HalfWidthAt(float z) const {
  const float half = dims_.size.x * 0.5f, length = dims_.size.z;
  auto curve = [&](float fromEnd, float taper, float endWidth) {
    // A quarter sine from endWidth at the loft's end to full width at taper * length further in.
    // The default tail has 0.9 * 0.86 = 0.774 m at the end and the full 0.9 m from 0.43 m inwards.
    const float d = std::clamp(fromEnd / std::max(taper * length, 1e-3f), 0.0f, 1.0f);
    return endWidth + (1.0f - endWidth) * std::sin(d * glm::half_pi<float>());
  };
  return half * std::min(curve(z - zTail_, shape_.taper.x, shape_.endWidth.x),
                         curve(zNose_ - z, shape_.taper.y, shape_.endWidth.y));
}

float CarBodyBuilder::BottomAt(float z) const {
  float y = dims_.clearance;
  // The arch's radius, 0.377 m for a 0.31 m wheel. Stations repeats this formula; if the two
  // differ, its stations miss the arch's edges.
  const float arch = dims_.wheelRadius * 1.12f + 0.03f;
  for (float axle : {-dims_.wheelbase * 0.5f, dims_.wheelbase * 0.5f}) {
    const float dz = z - axle;
    if (std::fabs(dz) < arch) y = std::max(y, dims_.wheelCentre + std::sqrt(arch * arch - dz * dz));
  }
  // Keeps the underside at least 4 cm plus half the bevel below the belt, even under a high arch,
  // so SectionAt has a side wall to bevel.
  return std::min(y, BeltAt(z) - 0.04f - shape_.bevel * 0.5f);
}

// ---- cross-sections and stations ---------------------------------------------------------

CarBodyBuilder::Section CarBodyBuilder::SectionAt(float z) const {
  Section s{};
  s.z = z;
  const float w = HalfWidthAt(z), y0 = BottomAt(z), yb = BeltAt(z), yt = std::max(TopAt(z), yb);
  const float h = yt - yb;
  // On a side wall only 0.1 m high, a 0.07 m bevel shrinks to 0.03 m, which leaves room for one at
  // the sill and one at the shoulder.
  const float bev = std::min(shape_.bevel, (yb - y0) * 0.3f);
  // Blends from no glasshouse to a full one at 0.25 m of height. With h = 0 point 6 lands on point
  // 5, but the ring keeps its number of points, which the loft needs to join one section to the
  // next.
  const float g = glm::clamp(h / 0.25f, 0.0f, 1.0f);
  const float wBase = w - bev * 1.2f, wRoof = dims_.size.x * 0.5f * shape_.roofWidth * (w / (dims_.size.x * 0.5f));
  s.p[0] = {0.0f, y0};
  s.p[1] = {w - bev, y0};
  s.p[2] = {w, y0 + bev};
  s.p[3] = {w, std::max(yb - bev, y0 + bev)};
  s.p[4] = {w - bev * 0.7f, yb};
  s.p[5] = {wBase, yb};
  s.p[6] = {glm::mix(wBase, wRoof, g), yb + h * 0.9f};
  s.p[7] = {glm::mix(wBase * 0.92f, wRoof - bev, g), yt};
  s.p[8] = {0.0f, yt + 0.02f + 0.02f * g};
  s.glassHeight = h;
  return s;
}

// Evenly spaced stations carry the general shape; the others sit where the outline has a corner,
// so that strips do not cut across it. Values beyond the loft are clamped to its ends, and
// near-duplicates are dropped to avoid strips of almost no length.
std::vector<float> CarBodyBuilder::Stations() const {
  std::vector<float> z;
  constexpr int kEven = 40;
  for (int i = 0; i <= kEven; ++i) z.push_back(glm::mix(zTail_, zNose_, static_cast<float>(i) / kEven));
  for (glm::vec2 p : shape_.top) z.push_back(p.x * dims_.size.z);
  const float arch = dims_.wheelRadius * 1.12f + 0.03f;
  for (float axle : {-dims_.wheelbase * 0.5f, dims_.wheelbase * 0.5f}) {
    for (float side : {-1.0f, 1.0f}) {
      // Two stations 8 mm apart straddle the arch's edge, so the jump from floor to arch becomes a
      // steep step and not a long slope.
      z.push_back(axle + side * (arch + 0.004f));
      z.push_back(axle + side * (arch - 0.004f));
    }
    for (int k = 1; k < 12; ++k) z.push_back(axle + arch * std::cos(glm::pi<float>() * static_cast<float>(k) / 12.0f));
  }
  for (float p : shape_.pillars)
    for (float d : {-0.045f, 0.045f}) z.push_back(p * dims_.size.z + d);
  for (float e : {shape_.sideGlass.x, shape_.sideGlass.y}) z.push_back(e * dims_.size.z);
  for (float& v : z) v = std::clamp(v, zTail_, zNose_);
  std::sort(z.begin(), z.end());
  std::vector<float> out;
  for (float v : z)
    if (out.empty() || v - out.back() > 0.003f) out.push_back(v);
  return out;
}

// Build asks this for the middle of a strip. The 0.045 m here must match the pillar offsets in
// Stations, or the glass will not end at the pillar's edges.
bool CarBodyBuilder::SideGlassAt(float z) const {
  const float t = z / dims_.size.z;
  if (t < shape_.sideGlass.x || t > shape_.sideGlass.y) return false;
  for (float p : shape_.pillars)
    if (std::fabs(z - p * dims_.size.z) < 0.045f) return false;
  return true;
}

// ---- the loft ----------------------------------------------------------------------------

CarBodyMeshes CarBodyBuilder::Build() const {
  CarBodyMeshes out;
  out.body = Named("Car Body");
  out.glass = Named("Car Glass");
  out.trim = Named("Car Trim");
  out.plates = Named("Car Plates");
  const std::vector<float> zs = Stations();
  std::vector<Section> secs;
  secs.reserve(zs.size());
  for (float z : zs) secs.push_back(SectionAt(z));
  const int n = static_cast<int>(secs.size());

  // Grid points with their normals and surface coordinates (right half).
  std::vector<MeshVertex> grid(static_cast<std::size_t>(n * kRing));
  auto at = [&](int i, int j) -> glm::vec3 { return {secs[i].p[j].x, secs[i].p[j].y, secs[i].z}; };
  for (int i = 0; i < n; ++i) {
    float arc[kRing] = {0.0f};
    for (int j = 1; j < kRing; ++j) arc[j] = arc[j - 1] + glm::length(secs[i].p[j] - secs[i].p[j - 1]);
    for (int j = 0; j < kRing; ++j) {
      // Steps past points that coincide with this one, since a zero-length difference gives the
      // normal no direction.
      int jn = j, jp = j;
      while (jn < kRing - 1 && glm::length(secs[i].p[jn] - secs[i].p[j]) < 1e-4f) ++jn;
      while (jp > 0 && glm::length(secs[i].p[jp] - secs[i].p[j]) < 1e-4f) --jp;
      const glm::vec3 across = at(i, jn) - at(i, jp);
      const glm::vec3 along = at(std::min(i + 1, n - 1), j) - at(std::max(i - 1, 0), j);
      // On the right side across points up and along points to the nose, so their product points
      // out of the body. Swapping the two would turn the normals inwards and, through Tri, the
      // winding as well.
      glm::vec3 nrm = glm::cross(across, along);
      if (glm::dot(nrm, nrm) < 1e-10f) nrm = glm::vec3(across.y, -across.x, 0.0f);
      nrm = glm::normalize(nrm);
      const float v = (secs[i].z - zTail_) / (zNose_ - zTail_);
      // Three quarters of the way round the half ring gives u = 1 - 0.375 = 0.625, and Mirrored
      // turns that into 0.375.
      grid[static_cast<std::size_t>(i * kRing + j)] = {at(i, j), nrm, {1.0f - 0.5f * arc[j] / std::max(arc[kRing - 1], 1e-3f), v}};
    }
  }
  auto gv = [&](int i, int j) -> const MeshVertex& { return grid[static_cast<std::size_t>(i * kRing + j)]; };

  for (int i = 0; i + 1 < n; ++i) {
    const Section &a = secs[i], &b = secs[i + 1];
    const float zm = 0.5f * (a.z + b.z);
    const bool tall = a.glassHeight > kMinWindow && b.glassHeight > kMinWindow;
    // The default windscreen drops about 0.64 m over 0.65 m, a slope near 1, and becomes glass;
    // the bonnet's slope is about 0.15 and stays paint.
    const bool steep = std::fabs(TopAt(b.z) - TopAt(a.z)) / std::max(b.z - a.z, 1e-4f) > kSteep;
    for (int j = 0; j + 1 < kRing; ++j) {
      bool glass = false;
      // Strip 5 climbs from the belt to the roof's edge, strip 7 runs in to the centre line. Strip
      // 6 between them stays paint and frames the windows.
      if (j == 5) glass = tall && SideGlassAt(zm);
      if (j == 7) glass = steep && a.glassHeight > 0.06f && b.glassHeight > 0.06f;
      Mesh& m = glass ? *out.glass : *out.body;
      const MeshVertex &p = gv(i, j), &q = gv(i + 1, j), &r = gv(i + 1, j + 1), &s = gv(i, j + 1);
      Quad(m, p, q, r, s);
      Quad(m, Mirrored(p), Mirrored(q), Mirrored(r), Mirrored(s));
    }
  }

  // The two ends: a fan over each half section, and a window in a tall tailgate.
  for (int end : {0, n - 1}) {
    const Section& s = secs[end];
    const glm::vec3 facing(0.0f, 0.0f, end == 0 ? -1.0f : 1.0f);
    const float v = end == 0 ? 0.0f : 1.0f;
    const MeshVertex c{{s.p[2].x * 0.45f, 0.5f * (s.p[0].y + s.p[8].y), s.z}, facing, {0.75f, v}};
    for (int j = 0; j < kRing; ++j) {
      // The wrap from the last point to the first closes the half section along the centre line.
      const int k = (j + 1) % kRing;
      const MeshVertex a{{s.p[j].x, s.p[j].y, s.z}, facing, {gv(end, j).uv.x, v}};
      const MeshVertex b{{s.p[k].x, s.p[k].y, s.z}, facing, {gv(end, k).uv.x, v}};
      Tri(*out.body, c, a, b);
      Tri(*out.body, Mirrored(c), Mirrored(a), Mirrored(b));
    }
    // At the default size a Hatchback has about 0.36 m of glasshouse here and gets a window; on a
    // Saloon the belt has followed the boot down, so the height is 0. The pane lies 4 mm behind
    // the end to keep the two surfaces from flickering.
    if (end == 0 && s.glassHeight > 0.25f) {
      const float x = s.p[6].x * 0.82f, y0 = s.p[5].y + s.glassHeight * 0.12f, y1 = s.p[5].y + s.glassHeight * 0.82f;
      const float z = s.z - 0.004f;
      Quad(*out.glass, {{-x, y0, z}, facing, {0, 0}}, {{x, y0, z}, facing, {1, 0}}, {{x, y1, z}, facing, {1, 1}},
           {{-x, y1, z}, facing, {0, 1}});
    }
  }
  AddExtras(out);
  for (MeshRef* m : {&out.body, &out.glass, &out.trim, &out.plates}) (*m)->Touch();
  return out;
}

// ---- bumpers, lamps' places, mirrors and the kind's extras ----------------------------------

void CarBodyBuilder::AddExtras(CarBodyMeshes& out) const {
  const float half = dims_.size.z * 0.5f, cl = dims_.clearance;
  const float bumperTop = cl + 0.24f;
  for (float end : {zTail_, zNose_}) {
    const float dir = end > 0 ? 1.0f : -1.0f;
    const float w = HalfWidthAt(end);
    // A painted bumper with a dark lip under it.
    BoxInto(*out.body, {0.0f, cl + 0.15f, end + dir * 0.01f}, {2.0f * w + 0.02f, 0.18f, 0.1f});
    BoxInto(*out.trim, {0.0f, cl + 0.04f, end + dir * 0.005f}, {2.0f * w - 0.02f, 0.06f, 0.1f});
    BoxInto(*out.plates, {0.0f, cl + 0.14f, dir * (half - 0.038f)}, {0.52f, 0.12f, 0.02f});
  }
  // The grille between the headlamps.
  const float noseTop = std::min(TopAt(zNose_), BeltAt(zNose_));
  const float grille = std::max(0.05f, std::min(0.16f, noseTop - bumperTop - 0.02f));
  BoxInto(*out.trim, {0.0f, bumperTop + grille * 0.5f, zNose_ + 0.004f}, {HalfWidthAt(zNose_) * 0.8f, grille, 0.02f});
  out.noseZ = zNose_;
  out.tailZ = zTail_;
  out.noseHalfWidth = HalfWidthAt(zNose_);
  out.tailHalfWidth = HalfWidthAt(zTail_);
  out.noseLampY = std::max(bumperTop + 0.04f, noseTop - 0.07f);
  out.tailLampY = std::max(bumperTop + 0.06f, BeltAt(zTail_) - 0.1f);

  // Where the glasshouse starts and how long its roof runs.
  float screenBase = zNose_, roofFrom = zNose_, roofTo = zTail_, cabBack = zTail_;
  float tallest = 0.0f;
  for (float z = zTail_; z <= zNose_; z += 0.02f) tallest = std::max(tallest, TopAt(z) - BeltAt(z));
  bool seenCab = false;
  for (float z = zTail_; z <= zNose_; z += 0.02f) {
    const float h = TopAt(z) - BeltAt(z);
    // Scanning from tail to nose, the last hit is the windscreen's foot, while cabBack keeps its
    // first hit.
    if (h > 0.06f) screenBase = z;
    if (h > 0.3f && !seenCab) {
      cabBack = z;
      seenCab = true;
    }
    if (h > tallest * 0.97f) {
      roofFrom = std::min(roofFrom, z);
      roofTo = std::max(roofTo, z);
    }
  }
  // Door mirrors at the foot of the windscreen.
  const float mz = screenBase - 0.16f;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (HalfWidthAt(mz) + 0.03f), y = BeltAt(mz) + 0.08f;
    BoxInto(*out.body, {x, y, mz}, {0.1f, 0.09f, 0.13f});
    BoxInto(*out.trim, {x - side * 0.05f, y - 0.05f, mz}, {0.08f, 0.03f, 0.05f});
  }
  const float roofY = TopAt(0.5f * (roofFrom + roofTo));
  if (shape_.roofRails && roofTo - roofFrom > 0.4f) {
    const float x = dims_.size.x * 0.5f * shape_.roofWidth * 0.8f;
    for (float side : {-1.0f, 1.0f})
      BoxInto(*out.trim, {side * x, roofY + 0.05f, 0.5f * (roofFrom + roofTo)}, {0.04f, 0.05f, roofTo - roofFrom});
  }
  if (shape_.spoiler) {
    const float z = zTail_ + 0.12f, y = TopAt(z) + 0.1f;
    BoxInto(*out.body, {0.0f, y, z}, {dims_.size.x * 0.84f, 0.035f, 0.2f});
    for (float side : {-1.0f, 1.0f}) BoxInto(*out.body, {side * dims_.size.x * 0.3f, y - 0.06f, z}, {0.05f, 0.1f, 0.08f});
  }
  if (shape_.bed && cabBack > zTail_ + 0.5f) {
    // The floor is centred 2.5 cm above the profile because the loft's centre line is crowned by
    // about 2 cm there.
    const float z0 = zTail_ + 0.08f, z1 = cabBack - 0.08f;
    BoxInto(*out.trim, {0.0f, TopAt(0.5f * (z0 + z1)) + 0.025f, 0.5f * (z0 + z1)},
            {2.0f * (HalfWidthAt(0.5f * (z0 + z1)) - 0.09f), 0.02f, z1 - z0});
  }
  if (shape_.spareWheel) out.spareWheel = {0.0f, 0.5f * (bumperTop + BeltAt(zTail_)) + 0.05f, zTail_ - 0.04f};
}

}  // namespace parkade
