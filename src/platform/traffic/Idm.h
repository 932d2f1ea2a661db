#pragma once
// Idm: car following by the Intelligent Driver Model.
//
//   a = accel * [1 - (v / v0)^4 - (s* / s)^2],   s* = s0 + v*T + v*dv / (2*sqrt(accel*brake))
//
// v the car's speed, v0 the speed it wants, s the gap to its leader (bumper to bumper), dv the
// closing speed (own minus leader's). A standing obstacle (a red line, a car at rest) is a
// leader at speed 0. Without a leader only the free-road term acts.
#include <algorithm>
#include <cmath>

namespace parkade {

struct IdmParams {
  float accel = 1.3f;      // m/s², the most it speeds up
  float brake = 1.8f;      // m/s², comfortable braking
  float headway = 1.3f;    // s, the time gap it keeps
  float minGap = 2.0f;     // m, the gap it keeps at rest
  float maxBrake = 8.0f;   // m/s², the hardest it can brake
};

struct Idm {
  static float Acceleration(const IdmParams& p, float v, float v0, float gap, float leaderV,
                            bool hasLeader) {
    const float free = 1.0f - std::pow(std::max(v, 0.0f) / std::max(v0, 0.1f), 4.0f);
    float a = p.accel * free;
    if (hasLeader) {
      const float dv = v - leaderV;
      const float wanted =
          p.minGap + std::max(0.0f, v * p.headway + v * dv / (2.0f * std::sqrt(p.accel * p.brake)));
      const float s = std::max(gap, 0.05f);
      a -= p.accel * (wanted / s) * (wanted / s);
    }
    return std::max(a, -p.maxBrake);
  }
};

}  // namespace parkade
