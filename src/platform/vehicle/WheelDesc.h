#pragma once
// WheelDesc: one wheel of a car, in the car object's frame (+X right, +Y up, +Z forward).
#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace parkade {

struct WheelDesc {
  glm::vec3 position{0.0f};  // the wheel's centre with the suspension at its rest length
  float radius = 0.32f;
  float width = 0.22f;
  bool steered = false;
  bool driven = false;
  Ref<Transform> visual;  // spun and steered to match the wheel; may be empty
};

}  // namespace parkade
