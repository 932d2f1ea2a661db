#include "platform/traffic/LanePath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace parkade {

LanePath::LanePath(std::vector<glm::vec2> points) : points_(std::move(points)) {
  stations_.reserve(points_.size());
  float s = 0.0f;
  for (std::size_t i = 0; i < points_.size(); ++i) {
    if (i > 0) s += glm::distance(points_[i - 1], points_[i]);
    stations_.push_back(s);
  }
}

std::size_t LanePath::SegmentAt(float s) const {
  // The segment [i, i+1] holding s; the first or last one outside the path.
  const auto it = std::upper_bound(stations_.begin(), stations_.end(), s);
  std::size_t i = it == stations_.begin() ? 0 : static_cast<std::size_t>(it - stations_.begin()) - 1;
  return std::min(i, points_.size() - 2);
}

glm::vec2 LanePath::PointAt(float s) const {
  if (points_.empty()) return glm::vec2(0.0f);
  if (points_.size() == 1) return points_[0];
  s = std::clamp(s, 0.0f, length());
  const std::size_t i = SegmentAt(s);
  const float len = stations_[i + 1] - stations_[i];
  const float t = len > 0.0f ? (s - stations_[i]) / len : 0.0f;
  return glm::mix(points_[i], points_[i + 1], t);
}

glm::vec2 LanePath::DirectionAt(float s) const {
  if (points_.size() < 2) return {0.0f, 1.0f};
  const std::size_t i = SegmentAt(std::clamp(s, 0.0f, length()));
  const glm::vec2 d = points_[i + 1] - points_[i];
  const float len = glm::length(d);
  return len > 0.0f ? d / len : glm::vec2(0.0f, 1.0f);
}

LanePath::Projection LanePath::Project(glm::vec2 p) const {
  Projection best;
  best.distance = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
    const glm::vec2 a = points_[i], d = points_[i + 1] - a;
    const float len2 = glm::dot(d, d);
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 q = a + d * t;
    const float dist = glm::distance(p, q);
    if (dist < best.distance) {
      best.distance = dist;
      best.s = stations_[i] + t * std::sqrt(len2);
      const glm::vec2 dir = len2 > 0.0f ? d / std::sqrt(len2) : glm::vec2(0, 1);
      best.side = glm::dot(p - q, RightOf(dir));
    }
  }
  if (points_.size() == 1) best = {0.0f, glm::distance(p, points_[0]), 0.0f};
  return best;
}

LanePath LanePath::Cut(float s0, float s1) const {
  s0 = std::clamp(s0, 0.0f, length());
  s1 = std::clamp(s1, s0, length());
  std::vector<glm::vec2> out{PointAt(s0)};
  for (std::size_t i = 0; i < points_.size(); ++i)
    if (stations_[i] > s0 + 1e-3f && stations_[i] < s1 - 1e-3f) out.push_back(points_[i]);
  out.push_back(PointAt(s1));
  return LanePath(std::move(out));
}

LanePath LanePath::Offset(float right) const {
  if (points_.size() < 2) return *this;
  std::vector<glm::vec2> out;
  out.reserve(points_.size());
  for (std::size_t i = 0; i < points_.size(); ++i) {
    const glm::vec2 din = i > 0 ? glm::normalize(points_[i] - points_[i - 1])
                                : glm::normalize(points_[1] - points_[0]);
    const glm::vec2 dout = i + 1 < points_.size() ? glm::normalize(points_[i + 1] - points_[i]) : din;
    const glm::vec2 nin = RightOf(din), nout = RightOf(dout);
    glm::vec2 n = nin + nout;
    const float len = glm::length(n);
    n = len > 1e-4f ? n / len : nin;
    // Keep the offset on both legs: stretch the corner's normal by 1 / cos(half the turn).
    const float c = std::max(0.3f, glm::dot(n, nin));
    out.push_back(points_[i] + n * (right / c));
  }
  return LanePath(std::move(out));
}

float LanePath::CurvatureAt(float s, float span) const {
  const glm::vec2 a = DirectionAt(s - span * 0.5f), b = DirectionAt(s + span * 0.5f);
  const float cross = a.x * b.y - a.y * b.x;
  // With +X right of +Z, a right turn has a negative cross product.
  return -std::atan2(cross, glm::dot(a, b)) / span;
}

}  // namespace parkade
