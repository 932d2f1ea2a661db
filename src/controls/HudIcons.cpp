/*
 * Paints each HUD icon from a signed distance function. Get looks in a cache and, on a miss, has
 * Paint evaluate IconShape at every pixel and turn the distance into alpha. The shapes combine a
 * few primitives through Union and Cut, with y up and negative values inside. Near an outline the
 * values must stay close to true lengths, because Paint fades the edge over one pixel's width of
 * them. The cache is a static map without a lock, so calls belong on one thread.
 */
#include "controls/HudIcons.h"

// Sections: distance kit · shapes · icon table

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/TexturePainter.h"

namespace parkade {

namespace {

// ---- distance kit: negative inside, in icon units (the picture spans -1..1) ----

using ShapeFn = std::function<float(glm::vec2)>;

float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// Shrinks the box by `round` before measuring and takes `round` off the result, so the flat sides
// stay at `half` and only the corners curve. The length term measures outside the box, the min
// term gives the negative depth inside it.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half, float round = 0.0f) {
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(round);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

// `w` is half the thickness. Clamping the projection to 0..1 makes points beyond an end measure to
// that end, which gives round caps.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w) {
  const glm::vec2 pa = p - a, ba = b - a;
  // The floor on the divisor lets a zero-length segment measure as a circle about `a` instead of
  // dividing by zero.
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - w;
}

// `w` is half the band: r 0.82 with w 0.1 covers radii 0.72 to 0.92.
float Ring(glm::vec2 p, glm::vec2 c, float r, float w) { return std::fabs(glm::length(p - c) - r) - w; }

// An arc of a ring from angle a0 to a1 (radians, counter-clockwise from +x).
float Arc(glm::vec2 p, float r, float w, float a0, float a1) {
  // atan2 returns -pi to pi, so the angle is raised by whole turns until it reaches a0. For an arc
  // from 2.4 to 3.9, a point at -3.0 becomes 3.28 and falls inside. Angles are never lowered, so
  // a0 must not be below -pi.
  float a = std::atan2(p.y, p.x);
  while (a < a0) a += 6.2831853f;
  if (a <= a1) return Ring(p, {0, 0}, r, w);
  // Outside the span the nearer end point counts, which rounds both ends.
  const glm::vec2 e0{std::cos(a0) * r, std::sin(a0) * r}, e1{std::cos(a1) * r, std::sin(a1) * r};
  return std::min(glm::length(p - e0), glm::length(p - e1)) - w;
}

// Keeps the smallest squared distance to any edge and flips the sign at each edge that a sideways
// ray from p crosses, so an odd count means inside. Either winding and concave outlines work. `v`
// needs at least one point, and neighbouring points must differ because the edge's squared length
// is a divisor.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  // j starts at the last point, so the first pass handles the edge that closes the outline.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge includes its lower end but not its upper one, so a corner level with p is not
    // counted twice where the outline passes through it.
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
// Keeps what is inside a and outside b. Away from the outline the value may be only a bound, which
// is enough because Paint clamps anything beyond half a pixel.
float Cut(float a, float b) { return std::max(a, -b); }

SpriteRef Paint(const std::string& name, int size, const ShapeFn& shape) {
  TexturePainter painter(name, size, size);
  // The picture is two units wide, so a pixel of a 128-pixel icon is 2 / 128 = 0.015625 units.
  const float pixel = 2.0f / static_cast<float>(size);
  painter.Paint([&](float u, float v) {
    // Rows run top to bottom in the picture; the shapes are drawn with y up.
    const glm::vec2 p{u * 2.0f - 1.0f, 1.0f - v * 2.0f};
    // Coverage runs from 1 to 0 across one pixel centred on the outline: distance 0 gives 0.5,
    // half a pixel inside gives 1, half a pixel outside gives 0.
    const float alpha = std::clamp(0.5f - shape(p) / pixel, 0.0f, 1.0f);
    return glm::vec4(1.0f, 1.0f, 1.0f, alpha);
  });
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = painter.Finish(false);
  return sprite;
}

// ---- shapes ----

float Speaker(glm::vec2 p) {
  // The body ends at x -0.38, past the cone's back at -0.42, so the two overlap without a seam.
  return Union(Box(p, {-0.52f, 0.0f}, {0.14f, 0.2f}, 0.03f),
               Polygon(p, {{-0.42f, 0.2f}, {-0.05f, 0.55f}, {-0.05f, -0.55f}, {-0.42f, -0.2f}}));
}

float Phone(glm::vec2 p) {
  return Cut(Box(p, {0, 0}, {0.3f, 0.55f}, 0.08f), Box(p, {0, 0.02f}, {0.22f, 0.42f}, 0.02f));
}

// Style 0 has two side spokes and a lower one, 1 drops the lower one, and 2 adds two thin slanted
// spokes. They end near radius 0.8, within the rim's 0.72 to 0.92, so their caps do not poke out.
float Wheel(glm::vec2 p, int style) {
  float d = Union(Ring(p, {0, 0}, 0.82f, 0.1f), Circle(p, {0, 0}, 0.2f));
  d = Union(d, Segment(p, {0, 0}, {-0.8f, 0.05f}, 0.08f));
  d = Union(d, Segment(p, {0, 0}, {0.8f, 0.05f}, 0.08f));
  if (style != 1) d = Union(d, Segment(p, {0, 0}, {0, -0.8f}, 0.08f));
  if (style == 2) d = Union(d, Union(Segment(p, {0, 0}, {-0.5f, -0.62f}, 0.05f), Segment(p, {0, 0}, {0.5f, -0.62f}, 0.05f)));
  // The hub hole is cut last; a spoke added afterwards would fill it again.
  return Cut(d, Circle(p, {0, 0}, 0.08f));
}

float Arrow(glm::vec2 p, bool right) {
  // Mirroring x also reverses the winding, which Polygon accepts.
  const float s = right ? 1.0f : -1.0f;
  return Polygon(p, {{-0.7f * s, 0.2f}, {0.05f * s, 0.2f}, {0.05f * s, 0.55f}, {0.75f * s, 0.0f},
                     {0.05f * s, -0.55f}, {0.05f * s, -0.2f}, {-0.7f * s, -0.2f}});
}

float CircularArrow(glm::vec2 p) {
  const float arc = Arc(p, 0.55f, 0.1f, 0.9f, 6.0f);
  // The arc's starting point, around which the head's corners are placed. The angle 0.9 and radius
  // 0.55 must match the arc above, or the head comes away from it.
  const glm::vec2 tip{std::cos(0.9f) * 0.55f, std::sin(0.9f) * 0.55f};
  return Union(arc, Polygon(p, {tip + glm::vec2(-0.28f, 0.12f), tip + glm::vec2(0.2f, 0.24f), tip + glm::vec2(0.1f, -0.26f)}));
}

// The car put back: a small car inside a turning arrow, apart from the restart arrow.
float CarBack(glm::vec2 p) {
  const float arc = Arc(p, 0.8f, 0.07f, 0.9f, 6.0f);
  const glm::vec2 tip{std::cos(0.9f) * 0.8f, std::sin(0.9f) * 0.8f};
  const float head = Polygon(p, {tip + glm::vec2(-0.24f, 0.1f), tip + glm::vec2(0.17f, 0.2f), tip + glm::vec2(0.08f, -0.22f)});
  float car = Box(p, {0, 0}, {0.24f, 0.44f}, 0.14f);
  car = Cut(car, Box(p, {0, 0.14f}, {0.16f, 0.07f}, 0.03f));
  return Union(Union(arc, head), car);
}

float Star(glm::vec2 p) {
  std::vector<glm::vec2> v;
  // Ten corners 36 degrees apart, starting straight up: outer ones at radius 0.9 alternate with
  // inner ones at 0.38.
  for (int i = 0; i < 10; ++i) {
    const float a = 1.5707963f + static_cast<float>(i) * 0.6283185f;
    const float r = i % 2 == 0 ? 0.9f : 0.38f;
    v.push_back({std::cos(a) * r, std::sin(a) * r});
  }
  return Polygon(p, v);
}

float Pedal(glm::vec2 p, bool gas) {
  const glm::vec2 half = gas ? glm::vec2(0.46f, 0.9f) : glm::vec2(0.62f, 0.8f);
  float d = Box(p, {0, 0}, half, 0.16f);
  // Seven grooves, centred from -0.66 to 0.66 on the gas pedal and -0.6 to 0.6 on the brake, each
  // stopping 0.14 short of the sides.
  for (int i = -3; i <= 3; ++i)
    d = Cut(d, Box(p, {0, static_cast<float>(i) * (gas ? 0.22f : 0.2f)}, {half.x - 0.14f, 0.035f}, 0.02f));
  return d;
}

float IconShape(HudIcons::Icon icon, glm::vec2 p) {
  using I = HudIcons::Icon;
  switch (icon) {
    case I::Pause: return Union(Box(p, {-0.28f, 0}, {0.13f, 0.55f}, 0.05f), Box(p, {0.28f, 0}, {0.13f, 0.55f}, 0.05f));
    case I::Settings: {
      const float a = std::atan2(p.y, p.x);
      // Eight teeth between radii 0.47 and 0.73. Scaling the cosine by 2.5 and clamping it
      // flattens tops and gaps and leaves steep flanks.
      const float r = 0.6f + 0.13f * std::clamp(2.5f * std::cos(8.0f * a), -1.0f, 1.0f);
      // On the flanks the radius changes with the angle, so length(p) - r grows faster than the
      // true distance; 0.8 scales it down.
      return Cut((glm::length(p) - r) * 0.8f, Circle(p, {0, 0}, 0.24f));
    }
    case I::Camera:
      return Union(Cut(Box(p, {0, -0.08f}, {0.72f, 0.45f}, 0.12f), Circle(p, {0, -0.08f}, 0.33f)),
                   Union(Circle(p, {0, -0.08f}, 0.2f), Box(p, {-0.3f, 0.42f}, {0.2f, 0.1f}, 0.04f)));
    case I::Reset: return CarBack(p);
    case I::Restart: return CircularArrow(p);
    case I::Horn: {
      // A horn flaring to the right with the sound coming out of it.
      const float horn = Union(Polygon(p, {{-0.78f, 0.12f}, {0.05f, 0.45f}, {0.05f, -0.45f}, {-0.78f, -0.12f}}),
                               Box(p, {-0.82f, 0.0f}, {0.06f, 0.2f}, 0.03f));
      return Union(horn, Union(Arc(p - glm::vec2(0.0f, 0.0f), 0.35f, 0.06f, -0.9f, 0.9f),
                               Arc(p - glm::vec2(0.0f, 0.0f), 0.65f, 0.06f, -0.9f, 0.9f)));
    }
    case I::ArrowLeft: return Arrow(p, false);
    case I::ArrowRight: return Arrow(p, true);
    case I::Hazard: {
      const std::vector<glm::vec2> tri{{0.0f, 0.78f}, {-0.82f, -0.62f}, {0.82f, -0.62f}};
      const std::vector<glm::vec2> inner{{0.0f, 0.22f}, {-0.34f, -0.36f}, {0.34f, -0.36f}};
      // The outline band covers depths 0 to 0.18 inside the triangle, so its outer edge matches
      // the solid HazardOn shape.
      return Union(std::fabs(Polygon(p, tri) + 0.09f) - 0.09f, Polygon(p, inner));
    }
    case I::HazardOn: return Polygon(p, {{0.0f, 0.78f}, {-0.82f, -0.62f}, {0.82f, -0.62f}});
    case I::GasPedal: return Pedal(p, true);
    case I::BrakePedal: return Pedal(p, false);
    case I::SteeringWheel: return Wheel(p, 0);
    case I::SteeringWheelSport: return Wheel(p, 1);
    case I::SteeringWheelClassic: return Wheel(p, 2);
    case I::CarMarker: {
      float d = Box(p, {0, 0}, {0.42f, 0.85f}, 0.3f);
      d = Cut(d, Box(p, {0, 0.28f}, {0.3f, 0.13f}, 0.05f));
      return Cut(d, Box(p, {0, -0.5f}, {0.28f, 0.09f}, 0.04f));
    }
    case I::Coin: return Union(Ring(p, {0, 0}, 0.82f, 0.1f), Cut(Circle(p, {0, 0}, 0.62f), Ring(p, {0, 0}, 0.36f, 0.07f)));
    case I::Star: return Star(p);
    case I::Tilt:
      // The left arc's end is written as 3.9, beyond pi, so that the span crosses the point where
      // atan2 jumps from pi to -pi.
      return Union(Phone(p), Union(Arc(p, 0.78f, 0.06f, 2.4f, 3.9f), Arc(p, 0.78f, 0.06f, -0.75f, 0.75f)));
    case I::Check:
      return Union(Segment(p, {-0.6f, 0.0f}, {-0.18f, -0.42f}, 0.13f), Segment(p, {-0.18f, -0.42f}, {0.62f, 0.5f}, 0.13f));
    case I::SoundOn:
      // Arc is centred on the origin, so p is shifted to centre the waves on the cone's mouth at x
      // -0.05.
      return Union(Speaker(p), Union(Arc(p - glm::vec2(-0.05f, 0), 0.35f, 0.06f, -0.8f, 0.8f),
                                     Arc(p - glm::vec2(-0.05f, 0), 0.62f, 0.06f, -0.8f, 0.8f)));
    case I::SoundOff:
      return Union(Speaker(p), Union(Segment(p, {0.2f, 0.3f}, {0.7f, -0.3f}, 0.07f), Segment(p, {0.2f, -0.3f}, {0.7f, 0.3f}, 0.07f)));
    case I::VibrateOn:
      return Union(Phone(p), Union(Segment(p, {-0.55f, 0.3f}, {-0.55f, -0.3f}, 0.05f), Segment(p, {0.55f, 0.3f}, {0.55f, -0.3f}, 0.05f)));
    case I::VibrateOff: return Union(Phone(p), Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.07f));
    case I::Home: {
      const float house = Union(Polygon(p, {{0.0f, 0.78f}, {-0.8f, 0.05f}, {0.8f, 0.05f}}), Box(p, {0, -0.3f}, {0.55f, 0.38f}));
      // The door reaches y -0.70, just below the wall's foot at -0.68, so no sliver is left under
      // it.
      return Cut(house, Box(p, {0, -0.45f}, {0.15f, 0.25f}));
    }
    case I::Next: return Union(Polygon(p, {{-0.6f, 0.6f}, {0.35f, 0.0f}, {-0.6f, -0.6f}}), Box(p, {0.5f, 0}, {0.1f, 0.6f}));
    case I::Play: return Polygon(p, {{-0.45f, 0.62f}, {0.6f, 0.0f}, {-0.45f, -0.62f}});
    case I::Video:
      return Cut(Box(p, {0, 0}, {0.8f, 0.55f}, 0.15f), Polygon(p, {{-0.22f, 0.3f}, {0.32f, 0.0f}, {-0.22f, -0.3f}}));
    case I::NoSignal: {
      float d = Circle(p, {0, -0.55f}, 0.11f);
      d = Union(d, Arc(p - glm::vec2(0, -0.55f), 0.45f, 0.07f, 0.7f, 2.44f));
      d = Union(d, Arc(p - glm::vec2(0, -0.55f), 0.85f, 0.07f, 0.7f, 2.44f));
      return Union(d, Segment(p, {-0.7f, 0.7f}, {0.7f, -0.7f}, 0.07f));
    }
    case I::Ring: return Ring(p, {0, 0}, 0.86f, 0.07f);
    case I::Lock:
      // The body's top is at y 0.2, the centre of the half-ring, so both ends of the shackle meet
      // it.
      return Union(Cut(Box(p, {0, -0.25f}, {0.55f, 0.45f}, 0.1f), Circle(p, {0, -0.2f}, 0.1f)),
                   Arc(p - glm::vec2(0, 0.2f), 0.34f, 0.09f, 0.0f, 3.1415926f));
    case I::TopView: {
      // The car seen from overhead inside a viewfinder's four corners.
      float d = Box(p, {0, 0}, {0.24f, 0.46f}, 0.16f);
      d = Cut(d, Box(p, {0, 0.16f}, {0.16f, 0.08f}, 0.03f));
      for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
          // The signs mirror one corner into four; each arm runs 0.36 back towards the middle,
          // from 0.78 to 0.42.
          const glm::vec2 corner{0.78f * sx, 0.78f * sy};
          d = Union(d, Segment(p, corner, corner - glm::vec2(0.36f * sx, 0.0f), 0.07f));
          d = Union(d, Segment(p, corner, corner - glm::vec2(0.0f, 0.36f * sy), 0.07f));
        }
      return d;
    }
    case I::Flag: {
      float d = Box(p, {-0.62f, 0}, {0.05f, 0.85f});
      // Squares measure 0.3 by 0.26, equal to the step between them, so filled ones meet at their
      // corners.
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
          if ((i + j) % 2 == 0) d = Union(d, Box(p, {-0.43f + 0.3f * static_cast<float>(i), 0.65f - 0.26f * static_cast<float>(j)}, {0.15f, 0.13f}));
      return d;
    }
  }
  // Only a value without a case gets here; 1.0 lies far outside at every pixel, so the picture is
  // fully transparent.
  return 1.0f;
}

int SizeOf(HudIcons::Icon icon) {
  using I = HudIcons::Icon;
  switch (icon) {
    case I::SteeringWheel:
    case I::SteeringWheelSport:
    case I::SteeringWheelClassic:
    case I::GasPedal:
    case I::BrakePedal: return 256;
    default: return 128;
  }
}

}  // namespace

// ---- icon table ----

std::string HudIcons::Name(Icon icon) { return "hud-icon-" + std::to_string(static_cast<int>(icon)); }

// Later calls return the same shared sprite, so a change made to it shows wherever the icon is
// used.
SpriteRef HudIcons::Get(Icon icon) {
  static std::map<Icon, SpriteRef> cache;
  if (auto it = cache.find(icon); it != cache.end()) return it->second;
  return cache[icon] = Paint(Name(icon), SizeOf(icon), [icon](glm::vec2 p) { return IconShape(icon, p); });
}

}  // namespace parkade
