#pragma once
// Splash: the six-second pause between the finish and the completion panel, on the parking
// scene's pre-completion panel. Every time the panel is shown: wait 6 s of game time (the car
// stands frozen and the camera orbits it), load and show an interstitial, put the coin total
// on the completion panel, open it, start its count-up and hide the pre-completion panel.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class GameManger;

class Splash : public Behaviour {
  PARKADE_COMPONENT(Splash)
 public:
  static constexpr float kPauseSeconds = 6.0f;

  Ref<GameManger> gameMangerIns;

  void OnEnable() override { StartCoroutine(Pause()); }
  void Start() override;

 private:
  Routine Pause();
};

}  // namespace parkade
