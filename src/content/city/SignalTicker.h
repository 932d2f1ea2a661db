#pragma once
// SignalTicker: runs the city's one signal clock with the physics steps, so the lights the
// autopilot and the rules read cycle in game time (frozen while the game is paused).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Time.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {

class SignalTicker : public Behaviour {
  PARKADE_COMPONENT(SignalTicker)
 public:
  void FixedUpdate() override { CityNetwork::Shared()->clock().Advance(Time::fixedDeltaTime()); }
};

}  // namespace parkade
