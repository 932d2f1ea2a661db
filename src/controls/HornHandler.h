#pragma once
// HornHandler: the horn button of the driving HUD. While it is held the horn sounds and the
// icon (the picture on the button's first child) turns red; on release it turns white again
// and the horn stops. Bound to the button's pointer-down and pointer-up events.
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class HornHandler : public Behaviour {
  PARKADE_COMPONENT(HornHandler)
 public:
  Ref<AudioSource> hornCar;

  void OnPointerDown();
  void OnPointerUp();

 private:
  void Tint(const glm::vec4& color);
};

}  // namespace parkade
