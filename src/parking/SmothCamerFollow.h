#pragma once
// SmothCamerFollow: a camera that eases towards `target` plus `offset` (world axes) after all
// frame updates and turns smoothly to look at it. The custom-course builder points it at the
// piece placed last.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace parkade {

class SmothCamerFollow : public Behaviour {
  PARKADE_COMPONENT(SmothCamerFollow)
 public:
  Ref<Transform> target;
  float smothSpeed = 0.125f;     // fraction of the gap closed per second
  float smothRotation = 2.125f;  // rotation blend rate per second
  glm::vec3 offset{0.0f};

  void LateUpdate() override;
};

}  // namespace parkade
