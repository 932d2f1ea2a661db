#pragma once
// ReedsShepp: short paths between two poses for a car of turning radius R that may drive
// forward and backward, as at most five pieces (arcs of radius R and straights). This solver
// covers the families of two arcs around a straight (CSC) and of three arcs (CCC), in every
// mirror and time reversal; the search around it (HybridPlanner) fills in the rest.
#include <vector>

#include "levelgen/Obb.h"

namespace parkade {

class ReedsShepp {
 public:
  struct Piece {
    int turn = 0;          // +1 curves towards increasing yaw, -1 the other way, 0 straight
    float length = 0.0f;   // metres; negative backs up
  };
  using Path = std::vector<Piece>;

  // Every candidate path from `from` to `to`, shortest first.
  static std::vector<Path> Candidates(const Pose2& from, const Pose2& to, float radius);
  static float Length(const Path& p);
  // The length of the shortest candidate (0 when there is none), without building them.
  static float ShortestLength(const Pose2& from, const Pose2& to, float radius);
  // The poses along `p` every `step` metres (and at every piece's end), each with the sign of
  // its motion: true where the car backs up to reach it.
  struct Sample {
    Pose2 pose;
    bool reverse = false;
  };
  static std::vector<Sample> Sampled(const Pose2& from, const Path& p, float radius, float step);
};

}  // namespace parkade
