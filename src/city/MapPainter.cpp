/*
 * Rasterises thick lines, discs and triangles into an RGBA byte buffer on the CPU. A MapView turns
 * map metres into pixels, Polyline sends its segments through the view to Line, and the shapes end
 * in Blend, which clips and mixes one pixel at a time. RowSpan narrows each row of a line to the
 * columns worth testing. Paint lies in call order, so RoundOff belongs after the last shape and
 * CopyTo after that.
 */
#include "city/MapPainter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Texture.h"

namespace parkade {

// With heading a quarter turn right (c = 0, s = 1), a point 10 m east gives right = 0 and ahead =
// 10; at 1 m per pixel in a 256 picture it lands at (128, 118), straight above the middle.
glm::vec2 MapView::ToPixel(glm::vec2 map) const {
  const glm::vec2 d = map - centre;
  const float c = std::cos(heading), s = std::sin(heading);
  // Heading h points up: its direction (sin h, cos h) maps to (0, -1) in pixel rows.
  const float right = d.x * c - d.y * s;
  const float ahead = d.x * s + d.y * c;
  return {static_cast<float>(size.x) * 0.5f + right / metresPerPixel,
          static_cast<float>(size.y) * 0.5f - ahead / metresPerPixel};
}

// The tighter axis sets the scale. A box of 100 by 50 m in 256 pixels with margin 28 has 200
// pixels of room, so max(0.5, 0.25) = 0.5 m per pixel. The floors of 1 keep an empty box or an
// oversized margin from giving a zero or negative scale.
MapView MapView::Fit(glm::vec2 min, glm::vec2 max, glm::ivec2 size, float margin) {
  MapView v;
  v.size = size;
  v.centre = (min + max) * 0.5f;
  const glm::vec2 span = glm::max(max - min, glm::vec2(1.0f));
  const glm::vec2 room = glm::max(glm::vec2(size) - 2.0f * margin, glm::vec2(1.0f));
  v.metresPerPixel = std::max(span.x / room.x, span.y / room.y);
  return v;
}

MapPainter::MapPainter(glm::ivec2 size) : size_(size), pixels_(static_cast<std::size_t>(size.x * size.y * 4), 0) {}

void MapPainter::Clear(glm::vec4 color) {
  // Adding 0.5 before the cast rounds to nearest. Channels have to lie within 0 to 1, as nothing
  // clamps them here.
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(color.r * 255.0f + 0.5f), static_cast<std::uint8_t>(color.g * 255.0f + 0.5f),
                              static_cast<std::uint8_t>(color.b * 255.0f + 0.5f), static_cast<std::uint8_t>(color.a * 255.0f + 0.5f)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

void MapPainter::Blend(int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y || coverage <= 0.0f) return;
  std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * size_.x + x) * 4)];
  // Source-over blending with colour stored unmultiplied, hence the division by the resulting
  // alpha. Half-opaque paint over a clear pixel keeps its full colour at alpha 0.5; over an opaque
  // one it mixes half and half.
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  const float under = p[3] / 255.0f;
  const float out = a + under * (1.0f - a);
  for (int i = 0; i < 3; ++i) {
    // out is 0 when clear paint meets a clear pixel; the test avoids dividing by it.
    const float mixed = out > 0.0f ? (color[i] * a + (p[i] / 255.0f) * under * (1.0f - a)) / out : 0.0f;
    p[i] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  p[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
}

namespace {

// The pixel columns of row centre `py` that may lie within `reach` of the segment ab: the row
// through the capsule round the segment, widened by a pixel so rounding never cuts it short.
// Pixels outside it take no paint, so a long slanted road is not tested pixel by pixel over
// the whole box around it.
void RowSpan(glm::vec2 a, glm::vec2 b, float reach, float py, int& from, int& to) {
  const float r = reach + 1.0f;
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  auto take = [&](float l, float h) {
    lo = std::min(lo, l);
    hi = std::max(hi, h);
  };
  for (const glm::vec2 end : {a, b}) {  // the round ends
    const float dy = py - end.y;
    if (dy * dy <= r * r) {
      const float w = std::sqrt(r * r - dy * dy);
      take(end.x - w, end.x + w);
    }
  }
  // The body: along the segment (0 <= t <= 1) and within r of its line; u = x - a.x.
  const glm::vec2 d = b - a;
  // A zero-length segment has no body, and the round ends alone give the span; Disc relies on
  // this.
  const float len2 = glm::dot(d, d);
  if (len2 > 0.0f) {
    const float rl = r * std::sqrt(len2);
    // For the point (u, py - a.y), the dot product with d is u * d.x + k1 and must lie in 0..len2;
    // the cross product is u * d.y - k2 and must stay within rl either way. Both become limits on
    // u.
    const float k1 = (py - a.y) * d.y, k2 = (py - a.y) * d.x;
    float uLo = std::numeric_limits<float>::lowest(), uHi = std::numeric_limits<float>::max();
    bool none = false;
    auto limit = [&](float coeff, float low, float high) {  // low <= u * coeff <= high
      // The row runs parallel to this limit, so u drops out: the limit holds for the whole row or
      // for none of it.
      if (coeff == 0.0f) {
        none = none || low > 0.0f || high < 0.0f;
        return;
      }
      // A negative coeff swaps the two bounds, which the min and max below put right.
      const float p = low / coeff, q = high / coeff;
      uLo = std::max(uLo, std::min(p, q));
      uHi = std::min(uHi, std::max(p, q));
    };
    limit(d.x, -k1, len2 - k1);
    limit(d.y, k2 - rl, k2 + rl);
    if (!none && uLo <= uHi) take(a.x + uLo, a.x + uHi);
  }
  if (lo > hi) {
    // An empty range: the caller's loop from 1 to 0 never runs.
    from = 1;
    to = 0;
    return;
  }
  // Pixel x has its centre at x + 0.5.
  from = std::max(from, static_cast<int>(std::clamp(std::ceil(lo - 0.5f), -1.0f, 1e6f)));
  // A span of 10.2 to 12.4 gives columns 10 to 11. The clamp comes before the cast because a float
  // beyond int's range has no defined conversion.
  to = std::min(to, static_cast<int>(std::clamp(std::floor(hi - 0.5f), -1.0f, 1e6f)));
}

}  // namespace

void MapPainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const float half = width * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1.0f)));
  const int x1 = std::min(size_.x - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1.0f)));
  const int y1 = std::min(size_.y - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1.0f)));
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  for (int y = y0; y <= y1; ++y) {
    int from = x0, to = x1;
    // The reach has to match the distance where coverage below falls to zero, or soft edge pixels
    // would be lost.
    RowSpan(a, b, half + 0.5f, static_cast<float>(y) + 0.5f, from, to);
    for (int x = from; x <= to; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      const float d = glm::length(p - (a + ab * t));
      // For a width of 4, coverage is full up to 1.5 pixels from the centre line, half at 2 and
      // zero at 2.5.
      Blend(x, y, color, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
    }
  }
}

void MapPainter::Disc(glm::vec2 c, float r, glm::vec4 color) { Line(c, c, r * 2.0f, color); }

void MapPainter::Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  const int x1 = std::min(size_.x - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  const int y1 = std::min(size_.y - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
  const float area = edge(a, b, c);
  if (std::fabs(area) < 1e-6f) return;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // Dividing by the signed area makes the three weights positive inside for either winding, so
      // corner order is free. A pixel is painted whole or not at all, by its centre.
      const float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
      if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) Blend(x, y, color, 1.0f);
    }
}

void MapPainter::RoundOff() {
  const glm::vec2 c = glm::vec2(size_) * 0.5f;
  const float r = std::min(c.x, c.y);
  for (int y = 0; y < size_.y; ++y) {
    // Pixels two or more inside the rim keep their alpha as it is: only the rim and beyond are
    // worked out.
    const float dy = static_cast<float>(y) + 0.5f - c.y;
    // These starting values mean no skip, and they stay for rows near the top and bottom.
    int keepFrom = size_.x, keepTo = -1;
    if (const float inner = (r - 2.0f) * (r - 2.0f) - dy * dy; r > 2.0f && inner > 0.0f) {
      const float w = std::sqrt(inner);
      keepFrom = static_cast<int>(std::ceil(c.x - w - 0.5f)) + 1;
      keepTo = static_cast<int>(std::floor(c.x + w - 0.5f)) - 1;
    }
    for (int x = 0; x < size_.x; ++x) {
      // Jumps over the untouched middle. In row 127 of a 256 picture, keepFrom is 3 and keepTo
      // 252, so six pixels are worked out. The jump can land past the row's end, hence the next
      // check.
      if (x == keepFrom && keepFrom <= keepTo) x = keepTo + 1;
      if (x >= size_.x) break;
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c);
      const float keep = std::clamp(r - d, 0.0f, 1.0f);
      std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * size_.x + x) * 4)];
      p[3] = static_cast<std::uint8_t>(p[3] * keep);
    }
  }
}

void MapPainter::Polyline(const MapView& view, const std::vector<glm::vec2>& points, float width, glm::vec4 color) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 a = view.ToPixel(points[i - 1]), b = view.ToPixel(points[i]);
    // Skip segments wholly off the picture.
    const float m = width + 2.0f;
    // Drops a segment when both ends lie beyond the same side. One that misses across a corner
    // still goes to Line, whose clipping handles it.
    if ((a.x < -m && b.x < -m) || (a.y < -m && b.y < -m) || (a.x > size_.x + m && b.x > size_.x + m) ||
        (a.y > size_.y + m && b.y > size_.y + m))
      continue;
    Line(a, b, width, color);
  }
}

void MapPainter::CopyTo(Texture& texture) const {
  // A texture of another size is left as it was, so its pixel count keeps matching its dimensions.
  if (texture.width() != size_.x || texture.height() != size_.y) return;
  texture.pixels() = pixels_;
  texture.Touch();
}

}  // namespace parkade
