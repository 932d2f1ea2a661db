#pragma once
// What a traffic run must never show: two cars overlapping, a car off the carriageway.
#include <cmath>

#include <glm/glm.hpp>

#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/TrafficSim.h"

namespace parkade::testing_city {

// Two cars' footprints (rectangles along their headings) overlap.
inline bool Overlap(const TrafficCar& a, const TrafficCar& b) {
  if (glm::distance(a.pos, b.pos) > 0.5f * (a.length + b.length + a.width + b.width)) return false;
  const glm::vec2 axes[4] = {a.dir, LanePath::RightOf(a.dir), b.dir, LanePath::RightOf(b.dir)};
  auto extent = [](const TrafficCar& c, glm::vec2 axis) {
    return 0.5f * c.length * std::abs(glm::dot(c.dir, axis)) +
           0.5f * c.width * std::abs(glm::dot(LanePath::RightOf(c.dir), axis));
  };
  for (glm::vec2 axis : axes) {
    const float gap = std::abs(glm::dot(b.pos - a.pos, axis));
    if (gap > extent(a, axis) + extent(b, axis)) return false;
  }
  return true;
}

// The point is on a road between its kerbs or inside an intersection's box.
inline bool OnRoad(const LaneGraph& g, glm::vec2 p) {
  for (const Intersection& x : g.intersections())
    if (glm::distance(p, x.centre) <= x.radius * 1.15f) return true;
  for (const RoadInfo& r : g.roads())
    if (r.centre.Project(p).distance <= r.halfWidth) return true;
  return false;
}

}  // namespace parkade::testing_city
