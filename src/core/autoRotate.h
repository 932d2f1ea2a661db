#pragma once
// autoRotate: turns its object about its own axes at `speed` degrees per second of real time,
// so the garage tyres keep turning on the pause panel (time scale 0).
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class autoRotate : public Behaviour {
  PARKADE_COMPONENT(autoRotate)
 public:
  glm::vec3 speed{0.0f};
  void Update() override;
};

}  // namespace parkade
