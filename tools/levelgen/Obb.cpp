/*
 * Holds the plane geometry under the path check: poses moved along arcs, and rectangles tested by
 * projecting them on their own axes. BodyAt joins the two by turning a rear-axle pose into a body
 * rectangle, which Overlaps, Contains and Gap then compare with others. Poses and boxes share one
 * yaw convention, so forward and axisZ must stay the same formula.
 */
#include "levelgen/Obb.h"

#include <algorithm>
#include <cmath>

#include "levelgen/CarFootprint.h"

namespace parkade {

namespace {
constexpr float kPi = 3.14159265358979f;
}

float WrapAngle(float a) {
  // fmod keeps the sign of its input, hence the lift by a full turn below; -pi gives 0, then 2 pi,
  // and comes out as +pi.
  a = std::fmod(a + kPi, 2.0f * kPi);
  if (a <= 0.0f) a += 2.0f * kPi;
  return a - kPi;
}

glm::vec2 Pose2::forward() const { return {std::sin(yaw), std::cos(yaw)}; }

Pose2 Pose2::Moved(float kappa, float ds) const {
  Pose2 p;
  // A straight move is split off because the arc formula divides by kappa.
  if (std::fabs(kappa) < 1e-6f) {
    p.pos = pos + forward() * ds;
    p.yaw = yaw;
    return p;
  }
  p.yaw = yaw + kappa * ds;
  // The heading summed along the arc: from yaw 0, a quarter turn right at kappa 0.2 gives (1, 1) /
  // 0.2, so 5 m ahead and 5 m right.
  p.pos = pos + glm::vec2(std::cos(yaw) - std::cos(p.yaw), std::sin(p.yaw) - std::sin(yaw)) / kappa;
  p.yaw = WrapAngle(p.yaw);
  return p;
}

glm::vec2 Obb::axisX() const { return {std::cos(yaw), -std::sin(yaw)}; }
glm::vec2 Obb::axisZ() const { return {std::sin(yaw), std::cos(yaw)}; }

float Obb::DistanceTo(glm::vec2 p) const {
  const glm::vec2 d = p - centre;
  const float lx = std::max(std::fabs(glm::dot(d, axisX())) - half.x, 0.0f);
  const float lz = std::max(std::fabs(glm::dot(d, axisZ())) - half.y, 0.0f);
  return std::sqrt(lx * lx + lz * lz);
}

namespace {

// Half the extent of `b` projected on `axis`.
float Reach(const Obb& b, glm::vec2 axis) {
  return b.half.x * std::fabs(glm::dot(b.axisX(), axis)) + b.half.y * std::fabs(glm::dot(b.axisZ(), axis));
}

}  // namespace

bool Obb::Overlaps(const Obb& o) const {
  const glm::vec2 d = o.centre - centre;
  // Boxes whose outer circles are apart cannot meet, which spares the projections.
  if (glm::dot(d, d) > (Radius() + o.Radius()) * (Radius() + o.Radius())) return false;
  // Two rectangles are apart exactly when one of these four axes separates them; boxes that just
  // touch count as overlapping.
  for (glm::vec2 axis : {axisX(), axisZ(), o.axisX(), o.axisZ()})
    if (std::fabs(glm::dot(d, axis)) > Reach(*this, axis) + Reach(o, axis)) return false;
  return true;
}

bool Obb::Contains(const Obb& in) const {
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      const glm::vec2 c = in.centre + in.axisX() * (sx * in.half.x) + in.axisZ() * (sz * in.half.y);
      const glm::vec2 d = c - centre;
      if (std::fabs(glm::dot(d, axisX())) > half.x + 1e-4f || std::fabs(glm::dot(d, axisZ())) > half.y + 1e-4f)
        return false;
    }
  return true;
}

Obb BodyAt(const CarFootprint& car, const Pose2& pose, float margin) {
  Obb b;
  // The pose is at the rear axle, while the body is centred midway between the axles.
  b.centre = pose.pos + pose.forward() * (car.wheelbase * 0.5f);
  b.half = {car.width * 0.5f + margin, car.length * 0.5f + margin};
  b.yaw = pose.yaw;
  return b;
}

float Gap(const Obb& a, const Obb& b) {
  if (a.Overlaps(b)) return 0.0f;
  float lo = 0.0f, hi = 0.0f;
  Obb grown = a;
  // Grow `a` until it touches `b`, then halve the step.
  for (hi = 0.25f; hi < 100.0f; hi *= 2.0f) {
    grown.half = a.half + glm::vec2(hi);
    if (grown.Overlaps(b)) break;
    lo = hi;
  }
  while (hi - lo > 0.005f) {
    const float mid = (lo + hi) * 0.5f;
    grown.half = a.half + glm::vec2(mid);
    (grown.Overlaps(b) ? hi : lo) = mid;
  }
  // The clear end of the bracket, so the gap is rounded down, by at most 5 mm.
  return lo;
}

}  // namespace parkade
