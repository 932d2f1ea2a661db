#pragma once
// CarFootprint: what the planner and the path check need of a car — its body rectangle around the
// rear axle (the point the autopilot steers) and the turning radius it is planned with. Taken
// from the same CarDesc values the game drives.
#include <vector>

namespace parkade {

struct CarDesc;

struct CarFootprint {
  float width = 0.0f;
  float length = 0.0f;
  float wheelbase = 0.0f;
  float minRadius = 0.0f;  // rear-axle radius at full lock

  // The body ahead of and behind the rear axle.
  float front() const { return length * 0.5f + wheelbase * 0.5f; }
  float rear() const { return length * 0.5f - wheelbase * 0.5f; }

  // Paths are planned wider than full lock, so the autopilot keeps steering to spare.
  static constexpr float kRadiusSpare = 1.25f;
  float planRadius() const { return minRadius * kRadiusSpare; }

  static CarFootprint Of(const CarDesc& car);
  // The ten cars of the garage, in order.
  static const std::vector<CarFootprint>& Garage();
  // A shape that covers every car of the garage: the widest body, the most body ahead of and
  // behind the axle, the widest turn. A path this shape can drive serves every car.
  static CarFootprint Envelope();
};

}  // namespace parkade
