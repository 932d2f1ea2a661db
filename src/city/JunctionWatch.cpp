#include "city/JunctionWatch.h"

#include <algorithm>

namespace parkade {

bool JunctionWatch::Conflicts(const JunctionCrossing& x, int connection) const {
  if (connection < 0 || connection == x.connection) return false;
  const Connection& ours = graph_->connections()[static_cast<std::size_t>(x.connection)];
  if (graph_->connections()[static_cast<std::size_t>(connection)].to == ours.to) return true;
  // The player's car may be longer than any traffic car: two ways into one road side by side
  // are not driven together (its nose swings over the lane line as it leaves a turn).
  if (graph_->JoinOneRoad(x.connection, connection)) return true;
  return std::find(ours.conflicts.begin(), ours.conflicts.end(), connection) != ours.conflicts.end();
}

// In the box on a crossing way. One standing at the box's edge on its way out is past the
// crossing, and may be waiting for the player to go.
bool JunctionWatch::InTheWay(const JunctionCrossing& x, const TrafficCar& c) const {
  const Connection& way = graph_->connections()[static_cast<std::size_t>(c.edge)];
  if (way.node != x.node || c.waitsForPlayer || !Conflicts(x, c.edge)) return false;
  const Intersection& box = graph_->intersections()[static_cast<std::size_t>(way.node)];
  const bool leaving = c.v < 0.3f && glm::length(c.pos - box.centre) > box.radius - 1.5f &&
                       c.s > way.path.length() * 0.5f;
  return !leaving;
}

// On its way to the box on a crossing way. Cars in the player's own lane follow or lead it; a
// car standing at its line waits (for its light, for a gap, for the player) and counts again
// once it moves.
bool JunctionWatch::Coming(const JunctionCrossing& x, const TrafficCar& c, float brake, bool asking) const {
  const Lane& lane = graph_->lanes()[static_cast<std::size_t>(c.edge)];
  if (c.edge == x.lane || lane.toNode != x.node || !Conflicts(x, c.next)) return false;
  if (c.v < 0.5f || c.waitsForPlayer) return false;
  if (lane.approach >= 0 && clock_->StateOf(lane.approach).signal == Signal::Red) return false;
  if (c.claimed) return true;
  const float toLine = lane.path.length() - c.s - c.length * 0.5f;
  if (asking && toLine > c.v * c.v / (2.0f * brake) + 2.0f) return false;
  return toLine < 4.0f + c.v * (x.signalled ? signalLookSeconds : lookSeconds);
}

bool JunctionWatch::Busy(const JunctionCrossing& x, const TrafficSim& sim, bool asking) const {
  for (const TrafficCar& c : sim.cars())
    if (c.onConnection ? InTheWay(x, c) : Coming(x, c, sim.idm.brake, asking)) return true;
  return false;
}

}  // namespace parkade
