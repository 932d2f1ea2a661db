#pragma once
// Animationtexture: scrolls the main texture of its object's renderer, after all frame
// updates. The offset keeps accumulating while the renderer is disabled and is applied, in
// full, once the renderer is enabled again.
#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class Animationtexture : public Behaviour {
  PARKADE_COMPONENT(Animationtexture)
 public:
  glm::vec2 Animationspeed{-0.5f, 0.0f};  // texture scroll per second
  glm::vec2 uvOffset{0.0f, 0.0f};

  void LateUpdate() override;

 private:
  NoCopy<MaterialRef> ownMaterial_;
};

}  // namespace parkade
