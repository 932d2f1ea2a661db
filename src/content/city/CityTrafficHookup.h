#pragma once
// CityTrafficHookup: on the city scene's traffic object. Once the city manager has built the
// level and the car, it gives the traffic the player's car (a leader to keep clear of, and the
// centre of the traffic's sight) and the chase camera as the player's eyes.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class CityManger;

class CityTrafficHookup : public Behaviour {
  PARKADE_COMPONENT(CityTrafficHookup)
 public:
  Ref<CityManger> manager;  // scene-set
  void Start() override;
};

}  // namespace parkade
