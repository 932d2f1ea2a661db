#pragma once
// HybridPlanner: a search for car-like motion with reversing. A* over cells of position and
// heading, each node keeping its exact pose, grown by short arcs of the car's planning radius
// (full left, half, straight, half, full right; forward and backing up). Backing up and
// changing direction cost extra. The heuristic is the larger of the free Reeds-Shepp length
// and a grid distance around the solids; from nodes near the goal a Reeds-Shepp shot is tried
// and taken when it is free.
#include <optional>
#include <vector>

#include "levelgen/FreeSpace.h"
#include "levelgen/ReedsShepp.h"

namespace parkade {

class HybridPlanner {
 public:
  struct Settings {
    float margin = 0.45f;        // kept clear around the body, metres
    float step = 1.0f;           // length of one arc
    float reverseCost = 1.6f;    // per metre backing up, against 1 forward
    float switchCost = 10.0f;    // per change of direction, in metres
    float steerCost = 0.15f;     // per metre at full lock
    int maxExpansions = 30000;
  };
  using Sample = ReedsShepp::Sample;

  struct Result {
    std::vector<Sample> samples;  // from just after the start to the goal, every 0.25 m or less
    int expansions = 0;
  };

  HybridPlanner(const FreeSpace& space, const CarFootprint& car, Settings s);
  HybridPlanner(const FreeSpace& space, const CarFootprint& car) : HybridPlanner(space, car, Settings{}) {}

  // `arriveReverse`: the way the car must be moving at the goal, so the recorded path goes on
  // straight from there without a stop.
  std::optional<Result> Plan(const Pose2& start, const Pose2& goal, bool arriveReverse);

 private:
  void GridDistances(const Pose2& goal);
  float GridHeuristic(glm::vec2 p) const;
  bool ArcFree(const Pose2& from, float kappa, float ds, std::vector<Sample>* out, bool reverse) const;
  std::optional<std::vector<Sample>> Shot(const Pose2& from, bool arrivedReverse, float leg, const Pose2& goal,
                                          bool arriveReverse) const;

  const FreeSpace& space_;
  CarFootprint car_;
  Settings s_;
  float radius_ = 0.0f;
  // The grid heuristic: 0.5 m cells over the floor.
  int gx_ = 0, gz_ = 0;
  std::vector<float> grid_;
};

}  // namespace parkade
