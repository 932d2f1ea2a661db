#pragma once
// HapticsService: the car holds one; the game never asks it to vibrate, and desktops have
// nothing to vibrate, so Vibrate does nothing.
#include "platform/scene/Behaviour.h"

namespace parkade {

class HapticsService : public Behaviour {
  PARKADE_COMPONENT(HapticsService)
 public:
  void Vibrate() {}
};

}  // namespace parkade
