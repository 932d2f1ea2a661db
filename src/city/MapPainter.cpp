#include "city/MapPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace parkade {

glm::vec2 MapView::ToPixel(glm::vec2 map) const {
  const glm::vec2 d = map - centre;
  const float c = std::cos(heading), s = std::sin(heading);
  // Heading h points up: its direction (sin h, cos h) maps to (0, -1) in pixel rows.
  const float right = d.x * c - d.y * s;
  const float ahead = d.x * s + d.y * c;
  return {static_cast<float>(size.x) * 0.5f + right / metresPerPixel,
          static_cast<float>(size.y) * 0.5f - ahead / metresPerPixel};
}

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
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(color.r * 255.0f + 0.5f), static_cast<std::uint8_t>(color.g * 255.0f + 0.5f),
                              static_cast<std::uint8_t>(color.b * 255.0f + 0.5f), static_cast<std::uint8_t>(color.a * 255.0f + 0.5f)};
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
}

void MapPainter::Blend(int x, int y, glm::vec4 color, float coverage) {
  if (x < 0 || y < 0 || x >= size_.x || y >= size_.y || coverage <= 0.0f) return;
  std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * size_.x + x) * 4)];
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  const float under = p[3] / 255.0f;
  const float out = a + under * (1.0f - a);
  for (int i = 0; i < 3; ++i) {
    const float mixed = out > 0.0f ? (color[i] * a + (p[i] / 255.0f) * under * (1.0f - a)) / out : 0.0f;
    p[i] = static_cast<std::uint8_t>(std::clamp(mixed, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  p[3] = static_cast<std::uint8_t>(out * 255.0f + 0.5f);
}

void MapPainter::Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
  const float half = width * 0.5f;
  const int x0 = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - half - 1.0f)));
  const int x1 = std::min(size_.x - 1, static_cast<int>(std::ceil(std::max(a.x, b.x) + half + 1.0f)));
  const int y0 = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - half - 1.0f)));
  const int y1 = std::min(size_.y - 1, static_cast<int>(std::ceil(std::max(a.y, b.y) + half + 1.0f)));
  const glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
      const float d = glm::length(p - (a + ab * t));
      Blend(x, y, color, std::clamp(half + 0.5f - d, 0.0f, 1.0f));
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
      const float w0 = edge(b, c, p) / area, w1 = edge(c, a, p) / area, w2 = edge(a, b, p) / area;
      if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) Blend(x, y, color, 1.0f);
    }
}

void MapPainter::RoundOff() {
  const glm::vec2 c = glm::vec2(size_) * 0.5f;
  const float r = std::min(c.x, c.y);
  for (int y = 0; y < size_.y; ++y)
    for (int x = 0; x < size_.x; ++x) {
      const float d = glm::length(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f) - c);
      const float keep = std::clamp(r - d, 0.0f, 1.0f);
      std::uint8_t* p = &pixels_[static_cast<std::size_t>((y * size_.x + x) * 4)];
      p[3] = static_cast<std::uint8_t>(p[3] * keep);
    }
}

void MapPainter::Polyline(const MapView& view, const std::vector<glm::vec2>& points, float width, glm::vec4 color) {
  for (std::size_t i = 1; i < points.size(); ++i) {
    const glm::vec2 a = view.ToPixel(points[i - 1]), b = view.ToPixel(points[i]);
    // Skip segments wholly off the picture.
    const float m = width + 2.0f;
    if ((a.x < -m && b.x < -m) || (a.y < -m && b.y < -m) || (a.x > size_.x + m && b.x > size_.x + m) ||
        (a.y > size_.y + m && b.y > size_.y + m))
      continue;
    Line(a, b, width, color);
  }
}

void MapPainter::CopyTo(Texture& texture) const {
  if (texture.width() != size_.x || texture.height() != size_.y) return;
  texture.pixels() = pixels_;
  texture.Touch();
}

}  // namespace parkade
