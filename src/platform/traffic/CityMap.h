#pragma once
// CityMap: the city's road network as the map file describes it (assets/city/map.json, format
// in docs/city.md). Plain data; CityMapLoader reads and checks it, LaneGraph builds the lanes.
// Ground coordinates are [x, z] metres, +X right and +Z forward as everywhere in the game.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

enum class NodeControl {
  None,    // a bend or a fork without rules: everyone goes
  Signal,  // traffic lights cycle through the approaches' phase groups
  GiveWay, // the roads listed in `priority` go first; the others wait for a gap
  End,     // a dead end with a turning space: lanes turn back
};

struct MapNode {
  std::string id;
  glm::vec2 pos{0.0f};
  NodeControl control = NodeControl::None;
  std::vector<std::string> priority;  // give-way: the roads that have right of way
  float offset = 0.0f;                // signal: seconds added to the city clock
};

struct MapRoad {
  std::string id;
  std::string name;
  std::string from, to;  // node ids
  int lanes = 1;         // each way
  int speed = 50;        // km/h, 30 or 50
  std::vector<glm::vec2> points;  // the centre line, from the `from` node to the `to` node
};

struct MapBlock {
  std::string id;
  std::string use = "buildings";  // buildings, park, carpark, school, plaza
  std::string district = "residential";  // residential, downtown, oldtown
  std::vector<glm::vec2> outline;  // the surrounding roads' centre lines
};

struct SignalTiming {
  float green = 12.0f;
  float yellow = 4.0f;
  float allRed = 2.0f;  // every approach red between two groups
};

struct CityMap {
  std::string file;  // where it was read from, for messages
  std::string name;
  float laneWidth = 3.25f;
  SignalTiming timing;
  std::vector<MapNode> nodes;
  std::vector<MapRoad> roads;
  std::vector<MapBlock> blocks;

  int NodeIndex(const std::string& id) const;  // -1 when absent
  int RoadIndex(const std::string& id) const;
};

}  // namespace parkade
