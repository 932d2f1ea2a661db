#pragma once
// GroundAroundPad: on the parking scene's ground. Once the level is built, the ground's plane
// gets the level's paved area cut out of it: under the pad it is never seen, yet every pixel
// of the pad would be shaded a second time for it.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class GameObject;

class GroundAroundPad : public Behaviour {
  PARKADE_COMPONENT(GroundAroundPad)
 public:
  glm::vec2 size{600.0f};        // the ground plane's, as LevelPieces::Plane made it
  float tilesPerMetre = 0.12f;
  // How far the ground still runs in under the pad's rim, so no crack shows along it.
  static constexpr float kUnderlap = 0.05f;

  void Start() override;
  // Cuts `level`'s pad ("Environment/Pad") out of this object's plane. False, leaving the
  // plane whole, when the level has no pad, or it is turned off the axes or off the ground.
  bool Cut(const GameObject& level);
};

}  // namespace parkade
