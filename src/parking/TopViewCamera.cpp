#include "parking/TopViewCamera.h"

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"

namespace parkade {

void TopViewCamera::Place() {
  GameObject* target = car.get();
  if (!target) return;
  const Transform& t = target->transform();
  glm::vec3 heading = t.forward();
  heading.y = 0.0f;
  // A car standing on its nose or tail has no heading on the ground: keep the last one.
  if (glm::dot(heading, heading) < 1e-6f) return;
  heading = glm::normalize(heading);
  const glm::vec3 centre = t.position() + heading * ahead;
  transform().set_position(centre + glm::vec3(0.0f, height, 0.0f));
  transform().LookAt(centre, heading);
}

}  // namespace parkade
