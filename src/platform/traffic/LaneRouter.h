#pragma once
// LaneRouter: the shortest way along the lanes between two places (fewest metres driven),
// for levels that lay out checkpoints and for the city autopilot.
#include <vector>

#include <glm/glm.hpp>

#include "platform/traffic/LaneGraph.h"

namespace parkade {

struct LaneRoute {
  bool found = false;
  std::vector<int> lanes;        // in driving order
  std::vector<int> connections;  // connections[i] joins lanes[i] to lanes[i + 1]
  float startS = 0.0f;           // on the first lane
  float endS = 0.0f;             // on the last lane
  float length = 0.0f;           // metres driven
  // The way as a line on the ground, a point at least every `step` metres.
  std::vector<glm::vec2> Polyline(const LaneGraph& graph, float step = 2.0f) const;
};

class LaneRouter {
 public:
  explicit LaneRouter(const LaneGraph& graph) : graph_(&graph) {}

  LaneRoute Route(LanePosition from, LanePosition to) const;
  // From the lane nearest `from` running along `heading` (any lane when zero) to the lane
  // nearest `to`.
  LaneRoute RouteBetween(glm::vec2 from, glm::vec2 to, glm::vec2 heading = glm::vec2(0.0f)) const;

 private:
  const LaneGraph* graph_;
};

}  // namespace parkade
