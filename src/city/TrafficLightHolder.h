#pragma once
// TrafficLightHolder: a city traffic light — its three lamps (lit while active; red, yellow,
// green in that order of priority) and the `signals` whose box colliders are off from the
// car's entry into the light until 10 s after it leaves (each exit starts its own re-enable).
// A light of the city map names its `approach`: every physics step its lamps show what the
// city's signal clock gives that approach, the same light the road traffic obeys.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {

class TrafficLightHolder : public Behaviour {
  PARKADE_COMPONENT(TrafficLightHolder)
 public:
  static constexpr float kSignalsBack = 10.0f;

  enum class Lamp { None, Red, Yellow, Green };

  Ref<GameObject> red, yellow, green;
  std::vector<Ref<GameObject>> signals;
  int approach = -1;                     // -1: the lamps are left as they are
  std::shared_ptr<CityNetwork> network;  // whose clock lights the lamps

  void Start() override;
  void FixedUpdate() override;

  void SignalsOFF_fun();
  Routine SignalsON_fun();
  Lamp lit() const;

 private:
  void SetSignals(bool on);
  void ShowClock();
};

}  // namespace parkade
