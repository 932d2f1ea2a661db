/*
 * Refuses a described level whose sizes, positions or counts go past the limits, or whose car
 * could not start where it is put. Check runs the plain bounds first and the start test second, so
 * the geometry works on numbers already known to be bounded. The first breach throws a
 * LevelFileError built from the level's file name and the field, and nothing is changed or
 * corrected. Lower bounds, such as sizes above zero, are the business of the reader that filled
 * the description.
 */
#include "content/levels/LevelLimits.h"

#include <cmath>
#include <string>

#include "content/levels/LevelFile.h"
#include "content/levels/LevelPieces.h"

namespace parkade {

namespace {

using L = LevelLimits;

// The footprint the start must leave free: the size of a parked car, the garage's cars fit in it.
const glm::vec3 kCarBox{1.9f, 1.45f, 4.4f};
constexpr float kTouch = 0.01f;  // m: boxes meeting face to face do not overlap

[[noreturn]] void Fail(const LevelDesc& d, const std::string& field, const std::string& why) {
  throw LevelFileError(d.file + ": " + field + ": " + why);
}

// std::to_string gives six decimals: 200 comes out as "200.000000", loses its zeros up to the
// point, then the point, and reads "200". The point stops the erasing, so the zeros of 200 itself
// survive; 0.5 stays "0.5".
std::string Num(float v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

std::string Max(float v) { return "at most " + Num(v); }

void Point(const LevelDesc& d, const std::string& field, const glm::vec3& p) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(p[i]) > L::kMaxCoordinate)
      Fail(d, field, "lies more than " + Num(L::kMaxCoordinate) + " m from the level's origin");
}

void Yaw(const LevelDesc& d, const std::string& field, float yaw) {
  if (std::fabs(yaw) > L::kMaxYaw) Fail(d, field, "expected -360 to 360 degrees");
}

// An upper bound alone; zero passes, since it can stand for "not given".
void Size(const LevelDesc& d, const std::string& field, const glm::vec3& s, float max) {
  for (int i = 0; i < 3; ++i)
    if (s[i] > max) Fail(d, field, Max(max) + " m");
}

void Count(const LevelDesc& d, const std::string& field, std::size_t n, std::size_t max) {
  if (n > max) Fail(d, field, "at most " + std::to_string(max) + " entries, not " + std::to_string(n));
}

// A camera the file did not give is left unchecked.
void View(const LevelDesc& d, const std::string& field, const ViewDesc& v) {
  if (!v.given) return;
  Point(d, field + ".pos", v.pos);
  Point(d, field + ".lookAt", v.lookAt);
}

// Two boxes standing on the ground plane, each turned by its yaw: do they overlap? Separating
// axes in the plane, then their heights.
bool Overlap(glm::vec3 posA, float yawA, glm::vec3 sizeA, glm::vec3 posB, float yawB, glm::vec3 sizeB) {
  // A box reaches from pos.y up to pos.y + size.y. A car at y 3 on a deck 3 m high gives 3 <= 3 +
  // 0.01, so it stands on the deck, not in it.
  if (posA.y + sizeA.y <= posB.y + kTouch || posB.y + sizeB.y <= posA.y + kTouch) return false;
  const float ra = glm::radians(yawA), rb = glm::radians(yawB);
  // The x and z directions of each box after its yaw, seen in the ground plane. For two rectangles
  // these four are all the axes that need testing.
  const glm::vec2 axes[4] = {{std::cos(ra), -std::sin(ra)}, {std::sin(ra), std::cos(ra)},
                             {std::cos(rb), -std::sin(rb)}, {std::sin(rb), std::cos(rb)}};
  const glm::vec2 delta{posB.x - posA.x, posB.z - posA.z};
  for (const glm::vec2& axis : axes) {
    auto reach = [&](const glm::vec2& ax, const glm::vec2& az, glm::vec3 s) {
      // Half the length of the box's shadow on the axis.
      return 0.5f * (s.x * std::fabs(glm::dot(ax, axis)) + s.z * std::fabs(glm::dot(az, axis)));
    };
    const float a = reach(axes[0], axes[1], sizeA), b = reach(axes[2], axes[3], sizeB);
    // A gap on one axis is enough to prove the boxes apart. Unturned, a car 1.9 m wide and a crate
    // 1.2 m wide reach 0.95 + 0.6 = 1.55 m, so centres 1.55 m apart pass and 1.5 m apart overlap
    // on this axis.
    if (std::fabs(glm::dot(delta, axis)) >= a + b - kTouch) return false;
  }
  return true;
}

// Must follow the same rule as LevelPieces::Obstacle, or the start would be tested against a box
// other than the one built. A barrier of size (3, 0, 0) becomes (3, 0.9, 0.6).
glm::vec3 ObstacleSize(const ObstacleDesc& o) {
  glm::vec3 s = LevelPieces::DefaultSize(o.kind);
  for (int i = 0; i < 3; ++i)
    if (o.size[i] > 0.0f) s[i] = o.size[i];
  return s;
}

}  // namespace

void LevelLimits::Check(const LevelDesc& desc) {
  CheckSizes(desc);
  CheckStart(desc);
}

void LevelLimits::CheckSizes(const LevelDesc& d) {
  if (d.title.size() > kMaxTitleBytes) Fail(d, "title", "at most " + std::to_string(kMaxTitleBytes) + " bytes");
  // The pad's second component runs along z, hence its place in the vector.
  Size(d, "size", glm::vec3(d.size.x, 0.0f, d.size.y), kMaxPadSize);
  Point(d, "offset", d.offset);
  Point(d, "car.pos", d.car.pos);
  Yaw(d, "car.yaw", d.car.yaw);
  View(d, "camera", d.camera);
  Point(d, "finish.pos", d.finish.pose.pos);
  Yaw(d, "finish.yaw", d.finish.pose.yaw);
  Size(d, "finish.size", glm::vec3(d.finish.size.x, 0.0f, d.finish.size.y), kMaxPadSize);
  View(d, "finish.camera", d.finish.camera);
  Count(d, "obstacles", d.obstacles.size(), kMaxObstacles);
  for (std::size_t i = 0; i < d.obstacles.size(); ++i) {
    const ObstacleDesc& o = d.obstacles[i];
    const std::string at = "obstacles[" + std::to_string(i) + "]";
    Point(d, at + ".pos", o.pos);
    Yaw(d, at + ".yaw", o.yaw);
    Size(d, at + ".size", o.size, kMaxObstacleSize);
  }
  Count(d, "props", d.props.size(), kMaxProps);
  for (std::size_t i = 0; i < d.props.size(); ++i) {
    const PropDesc& p = d.props[i];
    const std::string at = "props[" + std::to_string(i) + "]";
    Point(d, at + ".pos", p.pos);
    Yaw(d, at + ".yaw", p.yaw);
    if (p.width > kMaxPropWidth) Fail(d, at + ".width", Max(kMaxPropWidth) + " m");
    if (p.height > kMaxLiftHeight) Fail(d, at + ".height", Max(kMaxLiftHeight) + " m");
    if (p.time > kMaxTime) Fail(d, at + ".time", Max(kMaxTime) + " s");
    Size(d, at + ".size", p.size, kMaxPropSize);
    if (p.kind == "spikes" && p.size.z > kMaxSpikeDepth) Fail(d, at + ".size", "a spike strip is " + Max(kMaxSpikeDepth) + " m deep");
    // Limits the length of the whole move, not its components: (150, 0, 150) is about 212 m long
    // and is refused.
    if (glm::length(p.move) > kMaxMove) Fail(d, at + ".move", Max(kMaxMove) + " m long");
    Point(d, at + ".zone.pos", p.zone.pos);
    Size(d, at + ".zone.size", p.zone.size, kMaxZoneSize);
  }
  Count(d, "solution", d.solution.size(), kMaxSolutionPoints);
  for (std::size_t i = 0; i < d.solution.size(); ++i)
    Point(d, "solution[" + std::to_string(i) + "].pos", glm::vec3(d.solution[i].pos.x, 0.0f, d.solution[i].pos.y));
}

// The car must start on the pad, on or above the ground, and clear of every solid obstacle.
void LevelLimits::CheckStart(const LevelDesc& d) {
  const glm::vec3 at = d.car.pos;
  if (at.y < 0.0f) Fail(d, "car.pos", "the car would start below the ground");
  // Tests the middle of the car, so its body may reach over the edge. The size is halved because
  // the pad is centred on the origin.
  if (std::fabs(at.x) > 0.5f * d.size.x || std::fabs(at.z) > 0.5f * d.size.y)
    Fail(d, "car.pos", "the car would start off the pad (it is " + Num(d.size.x) + " by " + Num(d.size.y) +
                           " m, centred on the origin)");
  for (std::size_t i = 0; i < d.obstacles.size(); ++i) {
    const ObstacleDesc& o = d.obstacles[i];
    // Decks are tested like the rest, as solid from their foot to their top: a car placed under a
    // deck's floor is refused.
    if (Overlap(at, d.car.yaw, kCarBox, o.pos, o.yaw, ObstacleSize(o)))
      Fail(d, "car.pos", "the car would start inside obstacles[" + std::to_string(i) + "] (a " + o.kind + ")");
  }
}

}  // namespace parkade
