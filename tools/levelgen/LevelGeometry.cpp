/*
 * Flattens a level's obstacles, props and finish into rectangles in (x, z) that a car body can be
 * tested against without running the game. SolidsOn keeps what crosses the height band a body
 * fills above the given floor, and FloorsOn gives what a car can stand on at that height. Nothing
 * is cached, so a caller whose car changes floor, as after a lift, asks again with the new height.
 * Yaw comes in as degrees and leaves in radians.
 */
#include "levelgen/LevelGeometry.h"

#include <cmath>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelPieces.h"

namespace parkade {

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr float kBodyLow = 0.05f, kBodyHigh = 1.6f;  // the height a car body spans above its floor

bool SpansBody(float bottom, float top, float floorY) {
  // With floorY 3, a deck whose top is at 3 fails 3 > 3.05, so it does not block the car standing
  // on it.
  return top > floorY + kBodyLow && bottom < floorY + kBodyHigh;
}

glm::vec2 Turned(glm::vec3 local, float yawDeg) {
  // Same turn as Obb's axes: at yaw 90 a local +Z offset becomes +X.
  const float c = std::cos(yawDeg * kDeg), s = std::sin(yawDeg * kDeg);
  return {local.x * c + local.z * s, -local.x * s + local.z * c};
}

}  // namespace

Obb LevelGeometry::Footprint(glm::vec3 pos, float yawDeg, glm::vec3 size) {
  return {{pos.x, pos.z}, {size.x * 0.5f, size.z * 0.5f}, yawDeg * kDeg};
}

glm::vec3 LevelGeometry::SizeOf(const ObstacleDesc& o) {
  glm::vec3 s = LevelPieces::DefaultSize(o.kind);
  // Each axis falls back by itself, so a size of (0, 2, 0) changes the height alone.
  if (o.size.x > 0) s.x = o.size.x;
  if (o.size.y > 0) s.y = o.size.y;
  if (o.size.z > 0) s.z = o.size.z;
  return s;
}

std::vector<Obb> LevelGeometry::SolidsOn(const LevelDesc& level, float floorY) {
  std::vector<Obb> out;
  for (const ObstacleDesc& o : level.obstacles) {
    const glm::vec3 s = SizeOf(o);
    if (SpansBody(o.pos.y, o.pos.y + s.y, floorY)) out.push_back(Footprint(o.pos, o.yaw, s));
  }
  for (const PropDesc& p : level.props) {
    if (p.kind == "spikes" && SpansBody(p.pos.y, p.pos.y + 0.35f, floorY)) {
      const glm::vec3 s{p.size.x > 0 ? p.size.x : 4.0f, 0.35f, p.size.z > 0 ? p.size.z : 1.0f};
      out.push_back(Footprint(p.pos, p.yaw, s));
    } else if (p.kind == "carTrigger") {
      const glm::vec3 s = p.size.x > 0 ? p.size : LevelPieces::DefaultSize("car");
      // The move is in the prop's own frame, so it is turned before it is added.
      const glm::vec2 end = glm::vec2(p.pos.x, p.pos.z) + Turned(p.move, p.yaw);
      if (SpansBody(p.pos.y + p.move.y, p.pos.y + p.move.y + s.y, floorY))
        out.push_back(Footprint({end.x, 0.0f, end.y}, p.yaw, s));
    }
  }
  return out;
}

std::vector<Obb> LevelGeometry::FloorsOn(const LevelDesc& level, float floorY) {
  std::vector<Obb> out;
  if (floorY < 0.5f) {
    // The pad is centred on the origin: 40 m wide gives a half width of 19.
    out.push_back({{0.0f, 0.0f}, level.size * 0.5f - glm::vec2(kEdge), 0.0f});
    return out;
  }
  for (const ObstacleDesc& o : level.obstacles) {
    if (o.kind != "deck") continue;
    const glm::vec3 s = SizeOf(o);
    if (std::fabs(o.pos.y + s.y - floorY) < 0.2f) out.push_back(Footprint(o.pos, o.yaw, s));
  }
  // A lift's plate at the top, where the ride leaves the car.
  for (const PropDesc& p : level.props) {
    // The 0.06 matches the plate top PathCheck adds when it loads the floor above a lift.
    if (p.kind != "lift" || std::fabs(p.pos.y + p.height + 0.06f - floorY) > 0.2f) continue;
    out.push_back(Footprint(p.pos, p.yaw, {p.width > 0 ? p.width : 3.8f, 0.0f, p.size.z > 0 ? p.size.z : 6.6f}));
  }
  return out;
}

Obb LevelGeometry::Place(const FinishDesc& f) {
  return Footprint(f.pose.pos, f.pose.yaw, {f.size.x, 0.0f, f.size.y});
}

Obb LevelGeometry::FinishBlock(const FinishDesc& f) {
  const float depth = LevelBuilder::kFinishDepth;
  // Measured from the middle of the place towards its +Z end, less the back gap and half the
  // block.
  const float z = f.size.y * 0.5f - LevelBuilder::kFinishBackGap - depth * 0.5f;
  const glm::vec2 at = glm::vec2(f.pose.pos.x, f.pose.pos.z) + Turned({0.0f, 0.0f, z}, f.pose.yaw);
  return {at, {(f.size.x - 1.4f) * 0.5f, depth * 0.5f}, f.pose.yaw * kDeg};
}

}  // namespace parkade
