#pragma once
// RaceTweak: a reverse-braking assist. While its pedal is held, the active player vehicle is
// in reverse and the car still rolls faster than 10 km/h, it is pushed backwards at 10 m/s²;
// the first time the reading is 10 or less the assist is used up until the gear toggle shifts
// into reverse again (which clears oneTime).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class DriveButtonControl;

class RaceTweak : public Behaviour {
  PARKADE_COMPONENT(RaceTweak)
 public:
  static constexpr float kSpeedKmh = 10.0f;
  static constexpr float kPush = 10.0f;

  Ref<DriveButtonControl> btn;
  bool oneTime = false;

  void Update() override;
};

}  // namespace parkade
