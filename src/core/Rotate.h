#pragma once
// Rotate: a scene prop spinner; behaves exactly like autoRotate (own axes, real time).
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class Rotate : public Behaviour {
  PARKADE_COMPONENT(Rotate)
 public:
  glm::vec3 speed{0.0f};
  void Update() override;
};

}  // namespace parkade
