#pragma once
// GarageShowroom: the room the garage's car turns in — a dark polished floor, walls with lit
// panels, light strips overhead and the turntable with its glowing ring in the middle, lit by
// a key light from above the camera's side.
namespace parkade {

class Scene;

class GarageShowroom {
 public:
  static constexpr float kHalfSize = 16.0f;  // the room's half width and depth, m
  static constexpr float kHeight = 7.0f;
  static void Build(Scene& s);
};

}  // namespace parkade
