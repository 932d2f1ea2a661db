#include "levelgen/PathCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levelgen/LevelGeometry.h"

namespace parkade {

namespace {

constexpr float kStep = 0.2f;
constexpr float kDeg = 3.14159265f / 180.0f;
constexpr float kRideLength = 6.6f, kRideWidth = 3.8f, kPlateTop = 0.06f;

std::string At(glm::vec2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", p.x, p.y);
  return buf;
}

struct Floor {
  float y = 0.0f;
  std::vector<Obb> solids, floors;
  void Load(const LevelDesc& level, float at) {
    y = at;
    solids = LevelGeometry::SolidsOn(level, at);
    floors = LevelGeometry::FloorsOn(level, at);
  }
  // What the body hits, or "" when it is clear and on the floor.
  std::string Hit(const Obb& body) const {
    for (std::size_t i = 0; i < solids.size(); ++i)
      if (body.Overlaps(solids[i])) return "touches a solid at " + At(solids[i].centre);
    // Every corner and the middle of every side stands on some piece of the floor.
    for (float sx : {-1.0f, 0.0f, 1.0f})
      for (float sz : {-1.0f, 0.0f, 1.0f}) {
        const glm::vec2 p = body.centre + body.axisX() * (sx * body.half.x) + body.axisZ() * (sz * body.half.y);
        bool on = false;
        for (const Obb& f : floors) on = on || f.DistanceTo(p) < 1e-3f;
        if (!on) return "leaves the floor at " + At(p);
      }
    return "";
  }
};

// The lift or slide whose plate holds `p`.
const PropDesc* RideAt(const LevelDesc& level, glm::vec2 p) {
  for (const PropDesc& r : level.props) {
    if (r.kind != "lift" && r.kind != "slide") continue;
    const float l = r.size.z > 0 ? r.size.z : kRideLength, w = r.width > 0 ? r.width : kRideWidth;
    if (LevelGeometry::Footprint(r.pos, r.yaw, {w, 0.0f, l}).DistanceTo(p) < 0.01f) return &r;
  }
  return nullptr;
}

Obb Plate(const PropDesc& r) {
  const float l = r.size.z > 0 ? r.size.z : kRideLength, w = r.width > 0 ? r.width : kRideWidth;
  return LevelGeometry::Footprint(r.pos, r.yaw, {w, 0.0f, l});
}

}  // namespace

PathCheck::Outcome PathCheck::Drive(const LevelDesc& level, const CarFootprint& car, float margin) {
  Outcome out;
  Floor floor;
  floor.Load(level, level.car.pos.y);
  Pose2 pose{{level.car.pos.x, level.car.pos.z}, level.car.yaw * kDeg};
  pose.pos -= pose.forward() * (car.wheelbase * 0.5f);  // the car's origin is midway between the axles
  glm::vec2 from = pose.pos;
  bool lastReverse = false;
  const Obb place = LevelGeometry::Place(level.finish), block = LevelGeometry::FinishBlock(level.finish);
  for (std::size_t i = 0; i < level.solution.size(); ++i) {
    const WaypointDesc& w = level.solution[i];
    const glm::vec2 leg = w.pos - from;
    const float len = glm::length(leg);
    if (w.reverse != lastReverse && out.length > 0.0f) ++out.directionChanges;
    lastReverse = w.reverse;
    const PropDesc* ride = w.ride ? RideAt(level, w.pos) : nullptr;
    if (w.ride && !ride) {
      out.why = "solution[" + std::to_string(i) + "] rides, but no lift or slide is there";
      return out;
    }
    if (len > 1e-4f) {
      const glm::vec2 dir = leg / len;
      pose.yaw = std::atan2(w.reverse ? -dir.x : dir.x, w.reverse ? -dir.y : dir.y);
      const int n = std::max(1, static_cast<int>(std::ceil(len / kStep)));
      for (int k = 1; k <= n; ++k) {
        pose.pos = from + leg * (static_cast<float>(k) / static_cast<float>(n));
        const Obb body = BodyAt(car, pose, margin);
        const glm::vec2 lead = pose.pos + pose.forward() * (w.reverse ? -car.rear() : car.front());
        // On a ride leg the car is the prop's once its front is on the plate.
        if (ride && Plate(*ride).DistanceTo(lead) < 0.01f && Plate(*ride).DistanceTo(lead - dir * 1.0f) < 0.01f) break;
        if (std::string hit = floor.Hit(body); !hit.empty()) {
          out.why = "solution[" + std::to_string(i) + "] near " + At(pose.pos) + ": the body " + hit;
          return out;
        }
        out.length += len / static_cast<float>(n);
        if (w.reverse) out.reverseLength += len / static_cast<float>(n);
        if (!ride && i + 1 == level.solution.size() && block.DistanceTo(lead) < 0.01f &&
            std::fabs(level.finish.pose.pos.y - floor.y) < 0.2f) {
          out.parked = pose;
          const Obb bare = BodyAt(car, pose, 0.0f);
          if (!place.Contains(bare)) {
            out.why = "the car touches the back of the place at " + At(pose.pos) + " but is not inside it";
            return out;
          }
          out.placeGap = 100.0f;
          for (const Obb& s : floor.solids) out.placeGap = std::min(out.placeGap, Gap(bare, s));
          out.ok = true;
          return out;
        }
      }
    }
    from = w.pos;
    if (ride) {
      // The stop bar is at the plate's far end; the prop carries the car from there.
      const glm::vec2 ahead = LevelGeometry::Footprint(ride->pos, ride->yaw, {}).axisZ();
      const float l = ride->size.z > 0 ? ride->size.z : kRideLength;
      Pose2 carried{glm::vec2(ride->pos.x, ride->pos.z) + ahead * (l * 0.5f - 0.3f - car.front()), ride->yaw * kDeg};
      if (ride->kind == "lift") {
        floor.Load(level, ride->pos.y + ride->height + kPlateTop);
      } else {
        const glm::vec2 move = glm::vec2(std::cos(ride->yaw * kDeg), -std::sin(ride->yaw * kDeg)) * ride->move.x +
                               ahead * ride->move.z;
        carried.pos += move;
      }
      pose = carried;
      from = carried.pos;
      lastReverse = false;
    }
  }
  out.why = "the path ends at " + At(pose.pos) + " before the car reaches the back of the place";
  return out;
}

float PathCheck::Score(const Measures& m) {
  // Tight places weigh most; then the way there: its length, each change of direction, each
  // prop to get past.
  return 2.0f / std::max(m.clearance, 0.1f) + m.length / 25.0f + 1.2f * static_cast<float>(m.directionChanges) +
         1.0f * static_cast<float>(m.props);
}

bool PathCheck::AllCars(const LevelDesc& level, Measures* measures, std::string* why) {
  Measures m;
  m.clearance = 100.0f;
  float worstTime = 0.0f;
  const auto& cars = CarFootprint::Garage();
  for (std::size_t c = 0; c < cars.size(); ++c) {
    const Outcome o = Drive(level, cars[c]);
    if (!o.ok) {
      if (why) *why = level.file + ": car " + std::to_string(c + 1) + ": " + o.why;
      return false;
    }
    m.clearance = std::min(m.clearance, o.placeGap);
    m.length = std::max(m.length, o.length);
    m.directionChanges = std::max(m.directionChanges, o.directionChanges);
    // The autopilot's pace: about 2.3 m/s ahead, 1.4 m/s backing up, a few seconds a stop.
    const float t = (o.length - o.reverseLength) / 2.3f + o.reverseLength / 1.4f + 3.0f * static_cast<float>(o.directionChanges);
    worstTime = std::max(worstTime, t);
  }
  for (const PropDesc& p : level.props) {
    m.props += p.kind != "reset" && p.kind != "stop";
    if (p.kind == "lift" || p.kind == "slide") worstTime += (p.time > 0 ? p.time : 3.0f) + 1.5f;
  }
  // A player gets the autopilot's time and half as much again, rounded up to five seconds.
  m.par = std::ceil((worstTime * 1.5f + 10.0f) / 5.0f) * 5.0f;
  m.score = Score(m);
  if (measures) *measures = m;
  return true;
}

}  // namespace parkade
