/*
 * Moves the camera first, then aims it from its new place.
 */
#include "parking/SmothCamerFollow.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace parkade {

void SmothCamerFollow::LateUpdate() {
  Transform* t = target.get();
  if (!t) return;
  const float dt = Time::deltaTime();
  const glm::vec3 desired = t->position() + offset;
  // At 0.125 and a 0.02 s frame this closes 0.0025 of the gap; the clamp keeps a long frame from
  // overshooting.
  const glm::vec3 moved = glm::mix(transform().position(), desired, std::clamp(smothSpeed * dt, 0.0f, 1.0f));
  transform().set_position(moved);
  const glm::vec3 look = t->position() - moved;
  // On the target itself there is no direction to normalise.
  if (glm::length(look) < 1e-6f) return;
  const glm::quat want = glm::quatLookAtLH(glm::normalize(look), glm::vec3(0.0f, 1.0f, 0.0f));
  transform().set_rotation(glm::slerp(transform().rotation(), want, std::clamp(smothRotation * dt, 0.0f, 1.0f)));
}

}  // namespace parkade
