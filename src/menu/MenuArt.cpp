/*
 * Paints the menu's sprites from geometric tests instead of loading images. A shape says whether a
 * point lies inside it, Coverage samples that into an edge opacity, a colorizer turns point and
 * opacity into a colour, and Paint writes the pixels. Shapes are laid out in a 128-unit square
 * whatever the texture size. Icon and Tile keep finished sprites in static arrays; on first use
 * they ask the set that PrepareAll fills and paint on the spot if it has nothing for the key.
 * Frame and Glow do not use that set and are painted at their first call.
 */
#include "menu/MenuArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/TexturePainter.h"
#include "platform/scene/PreparedSet.h"

namespace parkade {

namespace {

using Inside = std::function<bool(glm::vec2)>;  // in pixels of a 128-pixel square, y down
constexpr float kPi = 3.14159265f;

// --- Shape tests ------------------------------------------------------------------------

bool InCircle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) <= r; }

// The band reaches halfWidth to both sides of r: radius 56 with half width 5 covers distances 51
// to 61.
bool InRing(glm::vec2 p, glm::vec2 c, float r, float halfWidth) {
  return std::fabs(glm::length(p - c) - r) <= halfWidth;
}

// Signed distance to a box shrunk by radius and then grown back, which rounds the corners. For the
// tile box (half 62, radius 16), the point (124, 124) gives q = (14, 14), length 19.8, minus 16 =
// 3.8, so it is cut off although it lies within the square.
bool InBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float radius = 0.0f) {
  const glm::vec2 q = glm::abs(p - c) - half + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius <= 0.0f;
}

// Clamping t to the segment gives it round ends of radius r. The points a and b must differ, since
// the squared length is the divisor.
bool InSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 ab = b - a;
  const float t = glm::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) <= r;
}

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Mixed signs mean the point is outside. Either winding of the corners works, and a point on an
// edge counts as inside.
bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// A five-pointed star, its first tip straight up: a point-in-polygon test over its ten corners.
bool InStar(glm::vec2 p, glm::vec2 c, float outer, float inner) {
  // Corners lie 36 degrees apart, even ones on the outer radius. The cosine is negated because y
  // runs down, so corner 0 points up.
  glm::vec2 corners[10];
  for (int i = 0; i < 10; ++i) {
    const float a = kPi * static_cast<float>(i) / 5.0f;
    const float r = i % 2 == 0 ? outer : inner;
    corners[i] = c + glm::vec2(std::sin(a), -std::cos(a)) * r;
  }
  bool inside = false;
  // Each edge crossed to the right of p flips the result. The first test passes only edges that
  // span p.y, so the division never meets two equal y values; j starts at 9 to close the outline.
  for (int i = 0, j = 9; i < 10; j = i++) {
    const glm::vec2 a = corners[i], b = corners[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

// --- Icons ------------------------------------------------------------------------------

bool Padlock(glm::vec2 p) {
  // The shackle is the upper half of a ring of radius 23 about x 64, so its legs continue at x 41
  // and 87. They run down to y 70, past the body's top at 56, to cover its rounded corners.
  const bool body = InBox(p, {64, 84}, {36, 28}, 9);
  const bool arc = p.y < 56 && InRing(p, {64, 56}, 23, 7);
  const bool legs = p.y >= 56 && p.y < 70 && (std::fabs(p.x - 41) <= 7 || std::fabs(p.x - 87) <= 7);
  const bool keyhole = InCircle(p, {64, 80}, 7) || InBox(p, {64, 92}, {3, 9});
  return (body && !keyhole) || arc || legs;
}

bool Gear(glm::vec2 p) {
  const glm::vec2 d = p - glm::vec2(64, 64);
  const float angle = std::atan2(d.y, d.x);
  // The cosine peaks eight times per turn, giving eight teeth: the rim reaches 52 on a tooth and
  // 40 between teeth, around a hole of radius 17.
  const float tooth = std::cos(8.0f * angle) > 0.1f ? 1.0f : 0.0f;
  const float r = glm::length(d);
  return r <= 40.0f + 12.0f * tooth && r >= 17.0f;
}

bool Calendar(glm::vec2 p) {
  const bool frame = InBox(p, {64, 72}, {46, 40}, 8) && !InBox(p, {64, 78}, {38, 26}, 3);
  const bool studs = InBox(p, {42, 30}, {5, 10}, 3) || InBox(p, {86, 30}, {5, 10}, 3);
  bool days = false;
  for (int row = 0; row < 2; ++row)
    for (int col = 0; col < 3; ++col)
      days = days || InBox(p, {40.0f + 24.0f * col, 70.0f + 20.0f * row}, {7, 6}, 2);
  return frame || studs || days;
}

bool Gift(glm::vec2 p) {
  const bool box = InBox(p, {64, 86}, {40, 30}, 4) || InBox(p, {64, 50}, {48, 10}, 4);
  // The gap starts at y 40, the lid's top edge, so it splits lid and box from top to bottom and
  // leaves the bow whole.
  const bool ribbonGap = std::fabs(p.x - 64) <= 4 && p.y > 40;
  const bool bow = InRing(p, {50, 28}, 10, 4) || InRing(p, {78, 28}, 10, 4);
  return (box && !ribbonGap) || bow;
}

bool Hand(glm::vec2 p) {
  return InSegment(p, {58, 18}, {58, 66}, 11) || InBox(p, {68, 90}, {28, 26}, 12) ||
         InSegment(p, {80, 60}, {80, 74}, 9) || InSegment(p, {94, 64}, {94, 78}, 8) ||
         InSegment(p, {42, 76}, {32, 62}, 8);
}

bool Dial(glm::vec2 p) {
  // A 240-degree arc open at the bottom, with a tick every 20 degrees.
  const glm::vec2 d = p - glm::vec2(64, 64);
  const float r = glm::length(d);
  float angle = std::atan2(d.x, -d.y) * 180.0f / kPi;  // 0 at the top, clockwise
  if (std::fabs(angle) > 120.0f) return false;
  if (r >= 52 && r <= 57) return true;
  // Adding 120 puts the arc's left end at 0. The extra 1000 is a multiple of 20, so it keeps the
  // value positive without moving the ticks. Each tick spans 1.6 degrees to both sides of its
  // mark, hence the test near 20 as well as near 0.
  const float tick = std::fmod(angle + 120.0f + 1000.0f, 20.0f);
  return r >= 44 && r < 52 && (tick < 1.6f || tick > 18.4f);
}

// The hub sits on the dial's centre, and the tip, 50 units out, stops just short of the arc that
// begins at 52.
bool Needle(glm::vec2 p) { return InTriangle(p, {60, 66}, {68, 66}, {64, 14}) || InCircle(p, {64, 64}, 7); }

Inside IconShape(MenuIcon icon) {
  switch (icon) {
    case MenuIcon::Padlock: return Padlock;
    case MenuIcon::Ring: return [](glm::vec2 p) { return InRing(p, {64, 64}, 56, 5); };
    case MenuIcon::Check:
      return [](glm::vec2 p) { return InSegment(p, {28, 66}, {54, 92}, 10) || InSegment(p, {54, 92}, {102, 38}, 10); };
    case MenuIcon::Coin: return [](glm::vec2 p) { return InCircle(p, {64, 64}, 58); };
    case MenuIcon::Gear: return Gear;
    case MenuIcon::Play: return [](glm::vec2 p) { return InTriangle(p, {40, 26}, {40, 102}, {106, 64}); };
    case MenuIcon::Video:
      return [](glm::vec2 p) { return InBox(p, {52, 64}, {34, 26}, 8) || InTriangle(p, {84, 64}, {114, 40}, {114, 88}); };
    case MenuIcon::Calendar: return Calendar;
    case MenuIcon::Gift: return Gift;
    case MenuIcon::Hand: return Hand;
    case MenuIcon::ArrowLeft:
      return [](glm::vec2 p) { return InSegment(p, {80, 24}, {42, 64}, 11) || InSegment(p, {42, 64}, {80, 104}, 11); };
    case MenuIcon::ArrowRight:
      return [](glm::vec2 p) { return InSegment(p, {48, 24}, {86, 64}, 11) || InSegment(p, {86, 64}, {48, 104}, 11); };
    case MenuIcon::Close:
      return [](glm::vec2 p) { return InSegment(p, {34, 34}, {94, 94}, 10) || InSegment(p, {94, 34}, {34, 94}, 10); };
    // The centre is below the middle because the top tip rises 58 units while the lower tips drop
    // only about 47.
    case MenuIcon::Star: return [](glm::vec2 p) { return InStar(p, {64, 68}, 58, 24); };
    case MenuIcon::Tyre: return [](glm::vec2 p) { return InCircle(p, {64, 64}, 62); };
    case MenuIcon::Dial: return Dial;
    case MenuIcon::Needle: return Needle;
    case MenuIcon::Count: break;
  }
  // Count or an unknown value yields an empty shape, so the picture comes out fully transparent.
  return [](glm::vec2) { return false; };
}

// Coverage of a shape over a pixel, from 4 x 4 samples (smooth edges).
float Coverage(const Inside& inside, float x, float y, float unit) {
  // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel on both axes, and unit scales them into the
  // 128 square. Eight hits of 16 give an opacity of 0.5.
  int hits = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx)
      if (inside(glm::vec2(x + (static_cast<float>(sx) + 0.5f) / 4.0f, y + (static_cast<float>(sy) + 0.5f) / 4.0f) * unit))
        ++hits;
  return static_cast<float>(hits) / 16.0f;
}

using Colorizer = std::function<glm::vec4(glm::vec2 p, float coverage)>;

SpriteRef Paint(const std::string& name, int size, const Inside& inside, const Colorizer& colour) {
  TexturePainter painter(name, size, size);
  // A 256-pixel picture steps 0.5 units per pixel, a 64-pixel one 2 units.
  const float unit = 128.0f / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float c = Coverage(inside, static_cast<float>(x), static_cast<float>(y), unit);
      // The colour is chosen once, at the pixel's centre; only the outer shape's edge is smoothed,
      // through c.
      const glm::vec2 p = (glm::vec2(x, y) + 0.5f) * unit;
      painter.Set(x, y, colour(p, c));
    }
  auto sprite = std::make_shared<Sprite>();
  sprite->name = name;
  sprite->texture = painter.Finish(false);
  return sprite;
}

glm::vec4 White(glm::vec2, float c) { return {1, 1, 1, c}; }

// A black tyre with a tread, around a five-spoke silver rim.
glm::vec4 TyreColour(glm::vec2 p, float c) {
  const glm::vec2 d = p - glm::vec2(64, 64);
  const float r = glm::length(d);
  const float angle = std::atan2(d.y, d.x);
  glm::vec3 colour = glm::vec3(0.08f);
  // The added 4 pi makes the angle positive and is a whole number of periods, so the pattern stays
  // put: 24 lighter blocks around the tyre.
  if (r > 56 && std::fmod(angle + 4.0f * kPi, kPi / 12.0f) < kPi / 24.0f) colour = glm::vec3(0.16f);  // tread
  if (r < 40) colour = glm::vec3(0.62f, 0.65f, 0.7f);                                                   // rim
  // Later assignments win: the silver disc is laid first, the gaps between spokes darken it from
  // 10 to 36, and the hub goes on last. A silver band from 36 to 40 remains.
  const bool spoke = r < 36 && r > 10 && std::cos(5.0f * angle) > 0.55f;
  if (r < 36 && !spoke && r > 10) colour = glm::vec3(0.12f);
  if (r < 10) colour = glm::vec3(0.8f);
  return {colour, c};
}

glm::vec4 CoinColour(glm::vec2 p, float c) {
  const float r = glm::length(p - glm::vec2(64, 64));
  glm::vec4 gold = TexturePainter::Hex(0xFFC41F);
  if (r > 48 && r < 53) gold = TexturePainter::Hex(0xE09A00);
  if (r <= 34 && InStar(p, {64, 66}, 30, 13)) gold = TexturePainter::Hex(0xFFE27A);
  // The factor runs from 1.18 at the top through 1 in the middle to 0.82 at the bottom; the clamp
  // below keeps bright channels at 1.
  const float light = 1.0f + 0.18f * (64.0f - p.y) / 64.0f;  // lit from above
  return {glm::min(glm::vec3(gold) * light, glm::vec3(1.0f)), c};
}

// --- Level tiles -------------------------------------------------------------------------

struct TileLook {
  std::uint32_t fill;
  bool padlock;
  bool ring;
};

TileLook LookOf(LevelTile tile) {
  switch (tile) {
    case LevelTile::ParkingLocked: return {0x2A3038, true, false};
    case LevelTile::ParkingUnlocked: return {0xF2F2F2, false, false};
    case LevelTile::ParkingCurrent: return {0xFFB300, false, true};
    case LevelTile::CityLocked: return {0x2A3038, false, false};
    case LevelTile::CityUnlocked: return {0x3F86C7, false, false};
    case LevelTile::CityCurrent: return {0x3DDC84, false, true};
    case LevelTile::Count: break;
  }
  return {0x000000, false, false};
}

SpriteRef PaintTile(LevelTile tile) {
  const TileLook look = LookOf(tile);
  const Inside shape = [](glm::vec2 p) { return InBox(p, {64, 64}, {62, 62}, 16); };
  const Colorizer colour = [look](glm::vec2 p, float c) {
    glm::vec3 fill = glm::vec3(TexturePainter::Hex(look.fill)) * (1.0f - 0.12f * p.y / 128.0f);
    // Stretching the offset from the centre by 2.2 shrinks the padlock to about 45 percent: a
    // point 20 units out tests the padlock at 44.
    if (look.padlock && Padlock((p - glm::vec2(64, 64)) * 2.2f + glm::vec2(64, 64)))
      fill = glm::vec3(TexturePainter::Hex(0x8A95A3));
    if (look.ring && InBox(p, {64, 64}, {55, 55}, 11) && !InBox(p, {64, 64}, {50, 50}, 7)) fill = glm::vec3(1.0f);
    return glm::vec4(fill, c);
  };
  return Paint("menu:tile" + std::to_string(static_cast<int>(tile)), 140, shape, colour);
}

SpriteRef PaintIcon(MenuIcon icon) {
  // Dial and needle share one size, so their common centre falls on the same pixel position.
  const int size = icon == MenuIcon::Dial || icon == MenuIcon::Needle ? 256 : 128;
  return Paint("menu:icon" + std::to_string(static_cast<int>(icon)), size, IconShape(icon),
               icon == MenuIcon::Coin   ? Colorizer(CoinColour)
               : icon == MenuIcon::Tyre ? Colorizer(TyreColour)
                                        : Colorizer(White));
}

// Icons and tiles share one prepared set, so the prefixes keep equal enum numbers apart.
// PrepareAll and the lookups must build keys the same way.
std::string IconKey(MenuIcon icon) { return "icon" + std::to_string(static_cast<int>(icon)); }
std::string TileKey(LevelTile tile) { return "tile" + std::to_string(static_cast<int>(tile)); }

PreparedSet<SpriteRef>& Prepared() {
  static PreparedSet<SpriteRef> prepared;
  return prepared;
}

// The prepared picture under key, else one painted now.
template <class PaintFn>
SpriteRef PreparedOr(const std::string& key, PaintFn paint) {
  std::optional<SpriteRef> prepared = Prepared().Take(key);
  return prepared ? *prepared : paint();
}

}  // namespace

SpriteRef MenuArt::Icon(MenuIcon icon) {
  static std::array<SpriteRef, static_cast<int>(MenuIcon::Count)> icons;
  // The value must be below Count, which is the array's size.
  SpriteRef& s = icons[static_cast<int>(icon)];
  if (!s) s = PreparedOr(IconKey(icon), [icon] { return PaintIcon(icon); });
  return s;
}

SpriteRef MenuArt::Tile(LevelTile tile) {
  static std::array<SpriteRef, static_cast<int>(LevelTile::Count)> tiles;
  SpriteRef& s = tiles[static_cast<int>(tile)];
  if (!s) s = PreparedOr(TileKey(tile), [tile] { return PaintTile(tile); });
  return s;
}

void MenuArt::PrepareAll() {
  std::vector<PreparedSet<SpriteRef>::Job> jobs;
  for (int i = 0; i < static_cast<int>(MenuIcon::Count); ++i) {
    const auto icon = static_cast<MenuIcon>(i);
    // The job runs after this loop step has ended, so it captures its icon by value.
    jobs.emplace_back(IconKey(icon), [icon] { return PaintIcon(icon); });
  }
  for (int i = 0; i < static_cast<int>(LevelTile::Count); ++i) {
    const auto tile = static_cast<LevelTile>(i);
    jobs.emplace_back(TileKey(tile), [tile] { return PaintTile(tile); });
  }
  Prepared().Start(std::move(jobs), PreparedSet<SpriteRef>::Priority::Background);
}

SpriteRef MenuArt::Frame() {
  // The outline is 12 units thick, which is 6 pixels at this size, and the 30-unit corner radius
  // becomes 15 pixels.
  static SpriteRef frame = Paint(
      "menu:frame", 64, [](glm::vec2 p) { return InBox(p, {64, 64}, {62, 62}, 30) && !InBox(p, {64, 64}, {50, 50}, 20); },
      White);
  return frame;
}

SpriteRef MenuArt::Glow() {
  static SpriteRef glow = Paint(
      "menu:glow", 128, [](glm::vec2) { return true; },
      [](glm::vec2 p, float) {
        const float r = glm::clamp(glm::length(p - glm::vec2(64, 64)) / 64.0f, 0.0f, 1.0f);
        // Squaring makes the fade steep near the centre: halfway out the opacity is 0.25. From 64
        // units outwards it is 0, so the square's corners stay clear.
        return glm::vec4(1, 1, 1, (1.0f - r) * (1.0f - r));
      });
  return glow;
}

}  // namespace parkade
