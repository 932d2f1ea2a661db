#pragma once
// CarPark: lays out a car park on one floor — rows of marked bays filled with parked cars of
// many looks, back walls or kerbs, pillars, a few cones — and picks the empty bay that is the
// level's place. Rows are stacked from the far end down: a single row against the far wall,
// then back-to-back pairs with an aisle between each, and lanes at both ends of the rows to
// drive round them. The far row may instead be kerbside slots for parallel parking. The area below the last aisle is left open for the way in.
#include <vector>

#include "content/levels/LevelDesc.h"
#include "levelgen/Obb.h"
#include "levelgen/Rng.h"

namespace parkade {

struct CarParkDesc {
  glm::vec2 lo{0.0f}, hi{0.0f};  // the area on its floor, x and z
  float y = 0.0f;                // the floor's height
  int rows = 1;                  // rows of bays, 1 to 4
  float clearance = 1.0f;        // beside the widest car in the place, each side
  float aisle = 9.0f;
  float bayLength = 7.2f;
  float endLane = 8.0f;
  bool reverseIn = false;        // the car backs into the place
  int targetRow = 0;             // 0: the row against the far wall
  float fill = 0.8f;             // share of the other bays with a parked car
  int cones = 0;
  bool pillars = false;
  bool tightNeighbours = false;  // the cars beside the place stand on its lines
  // The row against the far wall is a kerbside one: slots end to end along it, parked along
  // the wall, and the place is one of them, backed into from the aisle (parallel parking).
  bool kerbside = false;
  float slotLength = 9.6f;
};

struct CarParkLayout {
  FinishDesc finish;
  std::vector<ObstacleDesc> obstacles;
  Pose2 approach;   // the rear axle, lined up with the place a little short of it
  bool reverse = false;  // the car backs in: it reaches `approach` backing up and goes straight on
  glm::vec2 end{0.0f};  // the last point: deep enough that the shortest car touches the back
  float openBelow = 0.0f;  // z below which the floor is left open
};

class CarPark {
 public:
  static CarParkLayout Build(const CarParkDesc& desc, Rng& rng);
  // An obstacle of the file: `kind` standing at `pos`, of `size` (0: the kind's own), turned
  // by `yaw` degrees.
  static ObstacleDesc Thing(const char* kind, glm::vec3 pos, glm::vec3 size, float yaw = 0.0f);
  static glm::vec4 ParkedColour(Rng& rng);
  static ObstacleDesc ParkedCar(Rng& rng, glm::vec3 pos, float yaw, float maxWidth = 1.96f);

 private:
  static void Kerbside(const CarParkDesc& s, float rowZ, float x0, float x1, Rng& rng, CarParkLayout& out);
};

}  // namespace parkade
