#pragma once
// CourseShapes: the shapes of the course pieces the custom builder joins up, as plain data
// the templates are built from. Each piece starts at its origin heading +Z on a road 7 m
// wide between kerbs; it ends where its exit connector stands, always on the ground and
// level, so any piece can follow any other.
//
//   n   piece              road                                  what is on it
//   -1  start              straight 14 m                         start line; the car at 4 m
//   0   straight           straight 12 m                         -
//   1   gentle left        45 degrees left, radius 16 m          -
//   2   gentle right       45 degrees right, radius 16 m         -
//   3   sharp left         90 degrees left, radius 10 m          -
//   4   sharp right        90 degrees right, radius 10 m         -
//   5   S-bend             25 degrees left, 25 right, radius 20  ends 3.8 m to the left
//   6   ramp               straight 16 m: up 0.6 m, over, down   -
//   7   narrow gate        straight 14 m                         two posts 3.6 m apart at 8 m
//   8   cone slalom        straight 24 m                         three cones, 7 m apart
//   9   short bridge       straight 16 m: a deck 0.5 m up        railings, water beneath
//   10  finish             straight 16 m                         the parking place, the
//                                                                target block at its back
//
// Coordinates: +X right, +Z forward; a yaw of 0 faces +Z and a positive yaw turns right.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>

namespace parkade {

struct PieceShape {
  enum class Feature { None, Start, Ramp, Gate, Slalom, Bridge, Finish };

  int number = 0;
  std::string name;
  Feature feature = Feature::None;
  std::vector<glm::vec2> roadLine;   // x, z every half metre or so, entry to exit
  std::vector<glm::vec2> driveLine;  // the line to drive
  std::vector<glm::vec2> profile;    // (distance along the road, height); empty: flat
  glm::vec3 exitPos{0.0f};
  float exitYaw = 0.0f;  // degrees
  float length = 0.0f;   // along the road line

  float HeightAt(float distance) const;
};

class CourseShapes {
 public:
  static constexpr int kPieces = 10;   // 0..9
  static constexpr int kFinish = 10;
  static constexpr int kStart = -1;
  static constexpr float kRoadHalfWidth = 3.5f;
  static constexpr float kKerbWidth = 0.4f;
  static constexpr float kKerbHeight = 0.22f;
  // How far a piece reaches either side of its road line: the kerbs and a little verge.
  static constexpr float kHalfWidth = kRoadHalfWidth + kKerbWidth + 0.5f;
  static constexpr float kGateGap = 3.6f;
  static constexpr float kGateAt = 8.0f;
  static constexpr float kBridgeHalfWidth = 3.2f;
  static constexpr float kStartCarAt = 4.0f;
  // The finish: the parking place and the target block behind it.
  static constexpr float kPlaceWidth = 3.4f;
  static constexpr float kPlaceFrom = 8.0f, kPlaceTo = 14.0f;
  static constexpr float kTargetDepth = 1.2f;

  // -1 the start, 0..9 the pieces, 10 the finish.
  static const PieceShape& Get(int number);
};

}  // namespace parkade
