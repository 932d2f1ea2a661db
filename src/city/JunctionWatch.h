#pragma once
// JunctionWatch: whether the player's car may cross a junction now, judged from the road
// traffic's own state. A traffic car in the box on a way that crosses or merges with the
// player's, one holding such a way, or one that will reach the box within a few seconds
// (unless its light holds it) keeps the player at the line.
//
// Two waits are never mutual: a traffic car that stands because the player's car is in its
// path is not waited for, and a player that has asked for its way (it waited long at the line
// for a gap that did not come) no longer waits for the cars coming up that can still stop —
// the traffic stops for a way the player holds.
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/SignalClock.h"
#include "platform/traffic/TrafficSim.h"

namespace parkade {

struct JunctionCrossing {
  int node = -1;        // the junction
  int connection = -1;  // the player's way across it
  int lane = -1;        // the lane that leads the player to it
  bool signalled = false;
};

class JunctionWatch {
 public:
  JunctionWatch(const LaneGraph& graph, const SignalClock& clock) : graph_(&graph), clock_(&clock) {}

  float lookSeconds = 4.5f;  // a car due at the box this soon is too close
  // Under a light the gap needed is the time to clear the conflict from the line; the
  // oncoming stream of a busy green would never leave the longer give-way gap.
  float signalLookSeconds = 3.2f;

  // `connection` crosses or merges with the player's way, or ends beside it on the same road
  // (the same way is a car ahead or behind).
  bool Conflicts(const JunctionCrossing& x, int connection) const;
  bool Busy(const JunctionCrossing& x, const TrafficSim& sim, bool asking) const;

 private:
  bool InTheWay(const JunctionCrossing& x, const TrafficCar& c) const;
  bool Coming(const JunctionCrossing& x, const TrafficCar& c, float brake, bool asking) const;

  const LaneGraph* graph_;
  const SignalClock* clock_;
};

}  // namespace parkade
