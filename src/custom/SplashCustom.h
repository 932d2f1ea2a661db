#pragma once
// SplashCustom: the six-second pause after the custom course's finish, on its pre-completion
// panel. Every time the panel is shown: wait 6 s of game time (the camera orbits the parked
// car), show an interstitial, put the coin total on the completion panel, open it as the
// active panel, stop the timer and start the count-up, and hide the pre-completion panel.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class CustomManger;

class SplashCustom : public Behaviour {
  PARKADE_COMPONENT(SplashCustom)
 public:
  static constexpr float kPauseSeconds = 6.0f;

  Ref<CustomManger> manager;

  void Start() override;
  void OnEnable() override { StartCoroutine(Pause()); }

 private:
  Routine Pause();
};

}  // namespace parkade
