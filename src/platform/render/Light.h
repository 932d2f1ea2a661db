#pragma once
// Light: the scene's directional light (the sun), shining along its object's forward axis.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class Light : public Behaviour {
  PARKADE_COMPONENT(Light)
 public:
  glm::vec3 color{1.0f, 0.97f, 0.92f};
  float intensity = 1.0f;
  glm::vec3 ambient{0.45f, 0.5f, 0.58f};
  bool shadows = true;
  // A still set (the showroom) can hold the sun's map on one fixed sphere instead of following
  // the camera's view: every caster in it is drawn, seen or not, so the map stays as it is
  // while the camera moves round, and is drawn again only when a caster moves. Radius 0: follow
  // the camera.
  glm::vec3 shadowRegionCentre{0.0f};
  float shadowRegionRadius = 0.0f;
  // Following the camera, a set small enough for one map as sharp covers all its casters with
  // one kept view instead: what stands still is drawn once, only what moves each frame.
  bool keepStillShadows = true;
};

}  // namespace parkade
