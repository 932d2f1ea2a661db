/*
 * Places the camera by mixing from the start marker each step, not from where it is, so it does
 * not creep onward: Speed 10 and a step of 0.02 give 0.2 of the way each time.
 */
#include "parking/CameraMove.h"

#include <algorithm>

#include "platform/scene/Time.h"

namespace parkade {

void CameraMove::CameraPosition1() {
  if (cameraStartPosition) cameraStartPosition->transform().set_position(transform().position());
  if (Target) Target->transform().set_position(glm::vec3(30.0f, 2.5f, -5.0f));
}

void CameraMove::FixedUpdate() {
  if (!Target || !cameraStartPosition) return;
  const float k = std::clamp(Speed * Time::deltaTime(), 0.0f, 1.0f);
  transform().set_position(
      glm::mix(cameraStartPosition->transform().position(), Target->transform().position(), k));
}

}  // namespace parkade
