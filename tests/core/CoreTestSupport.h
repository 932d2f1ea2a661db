#pragma once
// Helpers shared by the core tests: stepping a bare engine by game time.
#include <glm/glm.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace parkade::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// Runs frames until the scaled clock reaches `t` seconds.
inline void RunUntil(Engine& engine, double t) {
  while (Time::time() + 1e-9 < t) engine.RunFrame(kFrame);
}

inline void RunFor(Engine& engine, double seconds) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
}

inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::length(a - b) <= eps;
}

}  // namespace parkade::test
