/*
 * Computes a light from the time, the graph's timing and the intersection's offset, with no stored
 * phase, so StateAt can answer for any moment and StateOf just passes the clock's own time.
 */
#include "platform/traffic/SignalClock.h"

#include <cmath>

namespace parkade {

const char* SignalName(Signal s) {
  switch (s) {
    case Signal::Green: return "green";
    case Signal::Yellow: return "yellow";
    case Signal::Red: return "red";
  }
  return "?";
}

SignalState SignalClock::StateOf(int approach) const {
  return StateAt(approach, static_cast<float>(time_));
}

SignalState SignalClock::StateAt(int approach, float t) const {
  const Approach& a = graph_->approaches().at(static_cast<std::size_t>(approach));
  const Intersection& x = graph_->intersections()[a.node];
  if (x.control != NodeControl::Signal || x.groups == 0) return {Signal::Green, 1e9f};
  const SignalTiming& tm = graph_->timing();
  const double slot = tm.green + tm.yellow + tm.allRed;
  const double cycle = slot * x.groups;
  double local = std::fmod(static_cast<double>(t) + x.offset, cycle);
  // fmod keeps the sign of a negative time, so it is brought back into the cycle.
  if (local < 0.0) local += cycle;
  const double start = slot * a.group;
  double into = local - start;
  // Before its slot, a group counts from its previous green: slot 15, cycle 30, group 1 at local 5
  // gives -10, then 20, so red for 10 more.
  if (into < 0.0) into += cycle;
  if (into < tm.green) return {Signal::Green, static_cast<float>(tm.green - into)};
  if (into < tm.green + tm.yellow)
    return {Signal::Yellow, static_cast<float>(tm.green + tm.yellow - into)};
  return {Signal::Red, static_cast<float>(cycle - into)};
}

}  // namespace parkade
