#pragma once
// PathCheck: drives a level's recorded solution on paper with one car's body — every 0.2 m
// along each leg, the body grown by the margin must touch no solid of its floor and stay on
// the floor — up to where the car touches the block at the back of the place, and there the
// body must lie inside the marked place. Lifts and slides carry the car as the props do:
// it rides from where its front meets the stop bar. Also measures the level.
#include <string>
#include <vector>

#include "content/levels/LevelDesc.h"
#include "levelgen/CarFootprint.h"
#include "levelgen/Obb.h"

namespace parkade {

class PathCheck {
 public:
  static constexpr float kMargin = 0.25f;  // clear around the body all the way

  struct Outcome {
    bool ok = false;
    std::string why;         // what went wrong and where
    Pose2 parked;            // the rear axle where the car touches the back of the place
    float placeGap = 0.0f;   // the body's gap to the nearest solid, parked
    float length = 0.0f;     // metres driven
    float reverseLength = 0.0f;
    int directionChanges = 0;
  };

  static Outcome Drive(const LevelDesc& level, const CarFootprint& car, float margin = kMargin);

  struct Measures {
    float clearance = 0.0f;  // the smallest gap around any car parked in the place
    float length = 0.0f;     // the longest car's path, metres
    int directionChanges = 0;
    int props = 0;
    float par = 0.0f;        // seconds
    float score = 0.0f;      // difficulty, rising through a mode
  };
  // Every car of the garage; the first failure is reported in `why`.
  static bool AllCars(const LevelDesc& level, Measures* measures, std::string* why);
  static float Score(const Measures& m);
};

}  // namespace parkade
