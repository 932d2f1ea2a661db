#include "parking/PathFollower.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }

// The direction a quarter turn to the right of `d` (positive yaw turns +Z towards +X).
glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }

float SafeLength(glm::vec2 v) { return std::sqrt(glm::dot(v, v)); }

}  // namespace

void PathFollower::SetPath(std::vector<PathPoint> points, glm::vec2 start) {
  points_ = std::move(points);
  start_ = start;
  segment_ = 0;
  resumedSegment_ = static_cast<std::size_t>(-1);
  shiftAsked_ = false;
  phase_ = points_.empty() ? Phase::Done : Phase::Driving;
}

void PathFollower::Resume(glm::vec2 at) {
  for (std::size_t i = segment_; i < points_.size(); ++i) {
    if (!points_[i].ride) continue;
    if (i + 1 >= points_.size()) {
      phase_ = Phase::Done;
      return;
    }
    segment_ = i + 1;
    resumedSegment_ = segment_;
    resumedFrom_ = at;
    if (phase_ == Phase::Done) phase_ = Phase::Driving;
    return;
  }
}

bool PathFollower::IsCusp(std::size_t i) const {
  return i + 1 >= points_.size() || points_[i + 1].reverse != points_[i].reverse;
}

// Moves on past the segments whose end the car has passed; stops at a cusp.
void PathFollower::Advance(glm::vec2 at) {
  while (phase_ == Phase::Driving) {
    const glm::vec2 a = SegmentStart(segment_), b = points_[segment_].pos;
    const glm::vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 < 1e-6f ? 1.0f : glm::dot(at - a, ab) / len2;
    const float dist = SafeLength(b - at);
    const bool cusp = IsCusp(segment_);
    const bool reached = t >= 1.0f || dist < (cusp ? settings_.arriveRadius : settings_.lookahead * 0.5f);
    // A ride point is only left behind by the ride itself (Resume).
    if (!reached || points_[segment_].ride) return;
    if (segment_ + 1 >= points_.size()) {
      phase_ = Phase::Done;
      return;
    }
    ++segment_;
    if (cusp) phase_ = Phase::Stopping;
  }
}

glm::vec2 PathFollower::Target(glm::vec2 at) const {
  std::size_t i = segment_;
  glm::vec2 a = SegmentStart(i), b = points_[i].pos;
  glm::vec2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 < 1e-6f ? 1.0f : std::clamp(glm::dot(at - a, ab) / len2, 0.0f, 1.0f);
  glm::vec2 q = a + ab * t;
  float left = settings_.lookahead;
  for (;;) {
    const glm::vec2 qb = b - q;
    const float rem = SafeLength(qb);
    const glm::vec2 dir = SafeLength(ab) > 1e-4f ? ab / SafeLength(ab) : glm::vec2(0.0f);
    if (left <= rem) return q + dir * left;
    // Past a cusp or the end the line is extended, so the car keeps its heading there.
    if (IsCusp(i)) return b + dir * (left - rem);
    left -= rem;
    ++i;
    q = b;
    a = b;
    b = points_[i].pos;
    ab = b - a;
  }
}

float PathFollower::Steer(const FollowerSense& sense, glm::vec2 target) const {
  glm::vec2 f = Flat(sense.forward);
  const float fl = SafeLength(f);
  if (fl < 1e-4f) return 0.0f;
  f /= fl;
  const bool reverse = points_[segment_].reverse;
  const glm::vec2 rear = Flat(sense.position) - f * (settings_.wheelbase * 0.5f);
  const glm::vec2 motion = reverse ? -f : f;
  const glm::vec2 v = target - rear;
  const float alpha = std::atan2(glm::dot(v, RightOf(motion)), glm::dot(v, motion));
  const float ld = std::max(SafeLength(v), 0.5f);
  float delta = std::atan(2.0f * settings_.wheelbase * std::sin(alpha) / ld);
  // Backing up, the wheel turned right swings the car's path to the left.
  if (reverse) delta = -delta;
  const float maxSteer = glm::radians(settings_.maxSteerDeg);
  return std::clamp(delta / maxSteer, -1.0f, 1.0f);
}

float PathFollower::WantedSpeed(glm::vec2 at) const {
  const bool reverse = points_[segment_].reverse;
  float want = reverse ? settings_.reverseKmh : settings_.cruiseKmh;
  // The speed drops before the segment that ends in a stop.
  float toStop = 0.0f;
  for (std::size_t i = segment_; i < points_.size(); ++i) {
    const glm::vec2 from = i == segment_ ? at : SegmentStart(i);
    toStop += SafeLength(points_[i].pos - from);
    if (IsCusp(i)) break;
  }
  if (toStop < settings_.slowDistance) {
    const float k = toStop / settings_.slowDistance;
    want = settings_.approachKmh + (want - settings_.approachKmh) * k;
  }
  return want;
}

float PathFollower::Pedal(const FollowerSense& sense, float wantKmh, DriveInput& out) const {
  const float err = wantKmh - sense.speedKmh;
  if (err >= 0.0f) {
    out.throttle = std::clamp(0.12f + err * settings_.throttleGain, 0.0f, 1.0f);
  } else if (err < -1.0f) {
    out.brake = std::clamp(-err * settings_.throttleGain * 0.6f, 0.0f, 1.0f);
  }
  return err;
}

FollowerCommand PathFollower::Step(const FollowerSense& sense) {
  FollowerCommand cmd;
  // Progress is the rear axle's, the point the steering follows the path with: the path is
  // where the rear axle goes, so the car stops at a cusp where the path does, whatever its size.
  glm::vec2 f = Flat(sense.forward);
  const float fl = SafeLength(f);
  f = fl > 1e-4f ? f / fl : glm::vec2(0.0f);
  const glm::vec2 at = Flat(sense.position) - f * (settings_.wheelbase * 0.5f);
  if (phase_ == Phase::Driving) {
    if (points_[segment_].reverse != sense.reverseGear) phase_ = Phase::Stopping;
    else Advance(at);
  }
  switch (phase_) {
    case Phase::Driving: {
      const float steer = Steer(sense, Target(at));
      cmd.drive.steer = steer;
      // Sharp turns are taken slowly.
      const float want = WantedSpeed(at) * (1.0f - 0.35f * std::fabs(steer));
      Pedal(sense, std::max(want, settings_.approachKmh), cmd.drive);
      break;
    }
    case Phase::Stopping:
      cmd.drive.brake = 1.0f;
      if (sense.speedKmh < kStoppedKmh) {
        phase_ = points_[segment_].reverse != sense.reverseGear ? Phase::Shifting : Phase::Driving;
        shiftAsked_ = false;
        settled_ = 0;
      }
      break;
    case Phase::Shifting:
      cmd.drive.brake = 1.0f;
      // Standing still, the wheel is turned for the next leg before the car pulls away, so
      // the leg starts on its curve instead of drifting while the wheel swings across.
      cmd.drive.steer = Steer(sense, Target(at));
      ++settled_;
      if (points_[segment_].reverse == sense.reverseGear) {
        if (settled_ >= settings_.settleSteps) phase_ = Phase::Driving;
      } else if (!shiftAsked_) {
        cmd.shiftGear = true;
        shiftAsked_ = true;
      }
      break;
    case Phase::Done:
      cmd.drive.brake = 1.0f;
      cmd.done = true;
      break;
  }
  return cmd;
}

}  // namespace parkade
