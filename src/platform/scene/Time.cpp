/*
 * Reads and adjusts the clock values kept in the current Engine's TimeState and stores nothing
 * itself, so the accessors here need a current engine. Only inFixedStep checks for one first, and
 * answers false without it.
 */
#include "platform/scene/Time.h"

#include "platform/scene/Engine.h"

namespace parkade {

namespace {
TimeState& T() { return Engine::Current().time(); }
}  // namespace

float Time::deltaTime() { return T().inFixedStep ? kFixedStep : T().deltaTime; }
float Time::unscaledDeltaTime() { return T().unscaledDeltaTime; }
float Time::timeScale() { return T().timeScale; }
void Time::set_timeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
double Time::time() { return T().time; }
double Time::unscaledTime() { return T().unscaledTime; }
std::uint64_t Time::frameCount() { return T().frame; }
std::uint64_t Time::fixedStepCount() { return T().fixedSteps; }
bool Time::inFixedStep() { return Engine::HasCurrent() && T().inFixedStep; }
float Time::fixedStepFraction() {
  // With 0.005 s accumulated this is 0.005 / 0.02 = 0.25.
  const double f = T().fixedAccumulator / kFixedStep;
  return static_cast<float>(f < 0.0 ? 0.0 : (f > 1.0 ? 1.0 : f));
}

}  // namespace parkade
