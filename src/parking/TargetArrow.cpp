/*
 * Turns the arrow a limited angle each frame, away from its target. Update supplies the two
 * directions and the frame's angle, RotateTowards does the turning, and the result becomes a
 * rotation.
 */
#include "parking/TargetArrow.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Time.h"

namespace parkade {

glm::vec3 TargetArrow::RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians) {
  const float lf = glm::length(from), lt = glm::length(to);
  if (lf < 1e-6f || lt < 1e-6f) return from;
  const glm::vec3 a = from / lf, b = to / lt;
  // Rounding can push the dot product of unit vectors just past 1, where acos has no result.
  const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  // Within reach the goal is taken exactly. At speed 1 and a 0.02 s frame, a 90 degree gap (1.571
  // rad) shrinks by 0.02 rad.
  if (angle <= maxRadians || angle < 1e-6f) return b * lf;
  glm::vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any axis at right angles will do; prefer turning about the vertical.
    axis = std::fabs(a.y) < 0.99f ? glm::cross(a, glm::vec3(0, 1, 0)) : glm::cross(a, glm::vec3(1, 0, 0));
  }
  const glm::quat q = glm::angleAxis(maxRadians, glm::normalize(axis));
  return (q * a) * lf;
}

void TargetArrow::Update() {
  Transform* t = target.get();
  if (!t) return;
  const glm::vec3 away = transform().position() - t->position();
  const glm::vec3 dir = RotateTowards(transform().forward(), away, speed * Time::deltaTime());
  if (glm::length(dir) < 1e-6f) return;
  glm::vec3 up(0.0f, 1.0f, 0.0f);
  const glm::vec3 n = glm::normalize(dir);
  // Looking almost straight up or down, the world's up no longer fixes the roll, so Z takes its
  // place.
  if (std::fabs(glm::dot(n, up)) > 0.9999f) up = glm::vec3(0.0f, 0.0f, 1.0f);
  transform().set_rotation(glm::quatLookAtLH(n, up));
}

}  // namespace parkade
