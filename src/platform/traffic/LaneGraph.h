#pragma once
// LaneGraph: the lanes the map's roads carry and how they join through each intersection.
//
//   Lane        one lane of one road in one direction: its centre line from the end of the
//               intersection it leaves to its stop line at the one it enters (arc length s),
//               its speed limit, and the connections leaving its end
//   Connection  a way across an intersection from a lane's stop line to the start of a lane
//               of another road: straight, left or right (back at a dead end), with the
//               connections it must not share the box with (paths that cross or merge)
//   Approach    the lanes of one road that enter one intersection: stop line, light position,
//               phase group (signals) or priority (give-way)
//   Intersection  a node's box: centre, radius, control, approaches, phase groups
//   SpeedSign   a limit sign where a road's limit differs from a road it leaves
//
// Lanes keep right. Index 0 is the kerb lane: it turns right and goes straight; the lane
// beside the centre line turns left and goes straight; a one-lane road does everything.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/traffic/CityMap.h"
#include "platform/traffic/LanePath.h"

namespace parkade {

enum class Turn { Straight, Left, Right, Back };
const char* TurnName(Turn t);

struct Lane {
  int id = 0;
  int road = 0;
  bool forward = true;  // runs from the road's `from` node to its `to` node
  int index = 0;        // 0 at the kerb
  int count = 1;        // lanes this way
  int fromNode = 0, toNode = 0;
  int speedKmh = 50;
  float speed = 13.9f;  // m/s
  LanePath path;
  std::vector<int> out;  // connections from its stop line
  std::vector<int> in;   // connections into its start
  int approach = -1;     // at toNode
};

struct Connection {
  int id = 0;
  int from = 0, to = 0;  // lanes
  int node = 0;
  int approach = 0;
  Turn turn = Turn::Straight;
  float speed = 13.9f;  // m/s: the lower limit, and what the curve allows
  LanePath path;
  std::vector<int> conflicts;  // connections of the same box it may not overlap
};

struct Approach {
  int id = 0;
  int node = 0;
  int road = 0;
  std::vector<int> lanes;  // kerb lane first
  glm::vec2 stopLine{0.0f};  // middle of the line across its lanes
  glm::vec2 dir{0.0f, 1.0f};  // direction of travel at the line
  float width = 3.25f;
  int group = 0;          // signal: the phase group it belongs to
  bool priority = true;   // give-way: false for the roads that wait
  glm::vec2 light{0.0f};  // signal: where the light post stands (on the kerb by the line)
};

struct Intersection {
  int node = 0;
  std::string id;
  NodeControl control = NodeControl::None;
  glm::vec2 centre{0.0f};
  float radius = 0.0f;  // lanes stop this far from the centre
  std::vector<int> approaches;
  int groups = 0;  // signal phase groups
  float offset = 0.0f;
};

struct RoadInfo {
  std::string id, name;
  int from = 0, to = 0;  // nodes
  int lanes = 1;         // each way
  int speedKmh = 50;
  float halfWidth = 3.25f;  // kerb to centre line
  LanePath centre;          // node to node
  float trimFrom = 0.0f, trimTo = 0.0f;  // the part inside the two intersections
};

struct SpeedSign {
  glm::vec2 pos{0.0f};
  glm::vec2 facing{0.0f, 1.0f};  // the direction of travel it is read in
  int kmh = 50;
  int lane = 0;  // the kerb lane it stands beside
};

struct LanePosition {
  int lane = -1;  // -1: none near
  float s = 0.0f;
  float distance = 0.0f;  // from the point asked about
};

class LaneGraph {
 public:
  // Throws CityMapError naming the road when one of its lanes cannot connect onward.
  static LaneGraph Build(const CityMap& map);

  const std::vector<Lane>& lanes() const { return lanes_; }
  const std::vector<Connection>& connections() const { return connections_; }
  const std::vector<Approach>& approaches() const { return approaches_; }
  const std::vector<Intersection>& intersections() const { return intersections_; }
  const std::vector<RoadInfo>& roads() const { return roads_; }
  const std::vector<SpeedSign>& signs() const { return signs_; }
  const SignalTiming& timing() const { return timing_; }
  float laneWidth() const { return laneWidth_; }

  // The lane nearest `p`; with a heading, only lanes running within 70 degrees of it.
  LanePosition Nearest(glm::vec2 p, glm::vec2 heading = glm::vec2(0.0f)) const;
  // The connection a car at `p` heading `heading` is driving across a box on; -1 outside.
  int ConnectionAt(glm::vec2 p, glm::vec2 heading) const;
  // "roadId+0" (forward, kerb lane), "roadId-1" (backward, second lane).
  std::string LaneName(int lane) const;
  int FindLane(std::string_view name) const;  // -1 when absent
  int FindIntersection(std::string_view nodeId) const;  // -1 when absent
  // Ways from two approaches that end in lanes of one road running the same way (the same
  // lane, or side by side: a long car leaving a turn sweeps over the lane line).
  bool JoinOneRoad(int a, int b) const;
  // How far a connection turns a car, in degrees: > 0 to the right, < 0 to the left.
  float TurnDegrees(int connection) const;

 private:
  void BuildRoads(const CityMap& map);
  void BuildLanes(const CityMap& map);
  void BuildIntersections(const CityMap& map);
  void BuildConnections(const CityMap& map);
  void Connect(Lane& in, Lane& out, Turn turn);
  void BuildConflicts();
  void BuildSigns(const CityMap& map);

  std::vector<Lane> lanes_;
  std::vector<Connection> connections_;
  std::vector<Approach> approaches_;
  std::vector<Intersection> intersections_;
  std::vector<RoadInfo> roads_;
  std::vector<SpeedSign> signs_;
  SignalTiming timing_;
  float laneWidth_ = 3.25f;
};

}  // namespace parkade
