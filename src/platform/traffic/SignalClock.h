#pragma once
// SignalClock: the one clock every traffic light of the city runs from. A signalled
// intersection gives each of its phase groups in turn green, then yellow, then red for the
// all-red gap before the next group's green; its offset shifts its cycle against the others.
// Everything that shows or obeys a light (lamps, traffic, the script driver) asks this clock,
// so all of them see the same light at the same moment.
//
//   group k of n, cycle = n * (green + yellow + allRed), t' = (t + offset) mod cycle
//   t' in [k*slot, k*slot + green)                 green
//   t' in [k*slot + green, k*slot + green + yellow) yellow
//   otherwise                                      red
// Approaches of unsignalled intersections always read green.
#include "platform/traffic/LaneGraph.h"

namespace parkade {

enum class Signal { Green, Yellow, Red };
const char* SignalName(Signal s);  // "green", "yellow", "red"

struct SignalState {
  Signal signal = Signal::Green;
  float remaining = 0.0f;  // seconds until it changes (a large number when it never does)
};

class SignalClock {
 public:
  explicit SignalClock(const LaneGraph& graph) : graph_(&graph) {}

  float time() const { return static_cast<float>(time_); }
  void set_time(float t) { time_ = t; }
  void Advance(float dt) { time_ += dt; }

  SignalState StateOf(int approach) const;
  SignalState StateAt(int approach, float t) const;

 private:
  const LaneGraph* graph_;
  double time_ = 0.0;
};

}  // namespace parkade
