#pragma once
// animSpeed: sets the playback speed of its object's animator when the object starts.
#include "platform/scene/Behaviour.h"

namespace parkade {

class animSpeed : public Behaviour {
  PARKADE_COMPONENT(animSpeed)
 public:
  float speed = 1.0f;
  void Start() override;
};

}  // namespace parkade
