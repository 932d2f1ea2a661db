#pragma once
// Time as the game reads it. Scaled time drives physics steps and scaled waits, so a time
// scale of 0 freezes both; unscaled time always runs.
#include <cstdint>

namespace parkade {

class Time {
 public:
  static constexpr float kFixedStep = 0.02f;
  static constexpr int kMaxStepsPerFrame = 8;
  static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

  // Inside FixedUpdate and physics callbacks deltaTime() is the fixed step.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedStep; }
  static float timeScale();
  static void set_timeScale(float scale);
  static double time();          // scaled seconds since start
  static double unscaledTime();  // real seconds since start
  static double realtimeSinceStartup() { return unscaledTime(); }
  static std::uint64_t frameCount();
  static std::uint64_t fixedStepCount();
  static bool inFixedStep();
  // How far the scaled clock has run into the next fixed step, 0..1: drawing blends the poses
  // of the last step by it (Transform::renderPosition).
  static float fixedStepFraction();
};

struct TimeState {
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double fixedAccumulator = 0.0;
  std::uint64_t frame = 0;
  std::uint64_t fixedSteps = 0;
  bool inFixedStep = false;
};

}  // namespace parkade
