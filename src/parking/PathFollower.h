#pragma once
// PathFollower: turns a level's recorded solution (waypoints, each reached going forward or in
// reverse) into driving input, the way a careful player would drive it: pure-pursuit steering
// on the polyline, a gentle speed that drops before every change of direction, a full stop and
// a gear change at each cusp, and the brakes at the end.
//
//   phase      what it does                                   leaves when
//   Driving    steer to the lookahead point, hold the speed   a cusp or the last point is near
//   Stopping   brake                                          speed below kStoppedKmh
//   Shifting   ask for the gear toggle once, turn the wheel   the gear matches the next segment
//              for the next segment                           and the wheel had time to turn
//   Done       brake                                          never
//
// A ride point (beyond a lift's or a slide's stop bar) is never reached by driving: the car
// heads for it until the prop takes it, and Resume carries on after it from where the ride
// left the car.
// The path is the rear axle's: it steers by it and measures its progress by it.
// It is plain maths, with no engine in it, so it can be run against a simple car model.
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/Input.h"

namespace parkade {

struct PathPoint {
  glm::vec2 pos{0.0f};  // x, z
  bool reverse = false;
  bool ride = false;  // beyond a lift's or slide's stop: the car is carried before it
};

struct FollowerSense {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  float speedKmh = 0.0f;     // the speed reading, never negative
  bool reverseGear = false;  // the gear toggle shows reverse
};

struct FollowerCommand {
  DriveInput drive;
  bool shiftGear = false;  // press the gear toggle now
  bool done = false;
};

class PathFollower {
 public:
  enum class Phase { Driving, Stopping, Shifting, Done };

  struct Settings {
    float lookahead = 3.2f;      // metres
    float wheelbase = 2.7f;      // metres
    float maxSteerDeg = 32.0f;   // the wheel angle of a full steer
    float cruiseKmh = 9.0f;
    float reverseKmh = 5.5f;
    float approachKmh = 3.5f;    // near a cusp or the end
    float slowDistance = 4.0f;   // metres before a cusp where the speed starts to drop
    float arriveRadius = 0.7f;   // a cusp counts as reached within this distance
    float throttleGain = 0.35f;  // pedal per km/h of speed error
    int settleSteps = 36;        // steps the wheel gets to turn at a standstill after a gear change
  };
  static constexpr float kStoppedKmh = 0.6f;

  PathFollower() = default;
  explicit PathFollower(Settings s) : settings_(s) {}

  // The path starts where the car is.
  void SetPath(std::vector<PathPoint> points, glm::vec2 start);
  FollowerCommand Step(const FollowerSense& sense);
  // The car was carried (a lift or a slide) and left at `at`: the drive goes on after the
  // next ride point, from there.
  void Resume(glm::vec2 at);

  Phase phase() const { return phase_; }
  std::size_t segment() const { return segment_; }
  const Settings& settings() const { return settings_; }

 private:
  glm::vec2 SegmentStart(std::size_t i) const {
    if (i == resumedSegment_) return resumedFrom_;
    return i == 0 ? start_ : points_[i - 1].pos;
  }
  bool IsCusp(std::size_t i) const;  // the car must stop at the end of segment i
  void Advance(glm::vec2 at);
  glm::vec2 Target(glm::vec2 at) const;
  float Steer(const FollowerSense& sense, glm::vec2 target) const;
  float Pedal(const FollowerSense& sense, float wantKmh, DriveInput& out) const;
  float WantedSpeed(glm::vec2 at) const;

  Settings settings_;
  std::vector<PathPoint> points_;
  glm::vec2 start_{0.0f};
  std::size_t segment_ = 0;
  std::size_t resumedSegment_ = static_cast<std::size_t>(-1);
  glm::vec2 resumedFrom_{0.0f};
  Phase phase_ = Phase::Done;
  bool shiftAsked_ = false;
  int settled_ = 0;
};

}  // namespace parkade
