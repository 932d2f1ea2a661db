#pragma once
// CityLevelDesc: one city level as its file describes it (docs/city.md). Map coordinates in
// metres on the ground: x east, z north; a yaw of 0 faces +Z (north) and positive yaw turns to
// the right (clockwise seen from above).
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct CityPoseDesc {
  glm::vec2 pos{0.0f};  // x, z
  float yaw = 0.0f;     // degrees
};

// A speed sign: its trigger spans the lane it stands beside, facing the way traffic drives.
struct CitySignDesc {
  CityPoseDesc pose;
  int limit = 30;  // 30 or 50
};

struct CityLevelDesc {
  std::string text;                        // lvlTxt, shown on the message panel
  CityPoseDesc start;                      // the car's start
  std::vector<CityPoseDesc> checkpoints;   // gates in driving order
  CityPoseDesc finish;                     // the finish, shown once every gate is passed
  std::vector<CityPoseDesc> points;        // marked points (+35 each)
  std::vector<CitySignDesc> speedSigns;
  int trafficCars = 0;                     // AI cars in the streets
  // The way the level is meant to be driven: lanes of the map in driving order (each reached
  // from the one before through an intersection), from `routeFrom` metres along the first to
  // `routeTo` along the last. The autopilot follows it; the picture and the route map draw it.
  std::vector<std::string> routeLanes;
  float routeFrom = 0.0f;
  float routeTo = 0.0f;
  // Filled by the loader from the map: the route as a line on the ground.
  std::vector<glm::vec2> route;
};

}  // namespace parkade
