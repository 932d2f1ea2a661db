#pragma once
// SteeringControls: shows the on-screen steering of the selected control type — the arrow
// buttons, the steering wheel or the tilt hint — and hides the other two.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class SteeringControls : public Behaviour {
  PARKADE_COMPONENT(SteeringControls)
 public:
  Ref<GameObject> arrows, wheel, tilt;

  void Update() override;
};

}  // namespace parkade
