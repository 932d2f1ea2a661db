#pragma once
// BrakeToReverse: holding the brake with the car standing flips the gear toggle, as if the
// player had pressed it: in drive it selects reverse, in reverse drive. The gas pedal then
// drives the new way; the D / R toggle stays and works as before.
//
//   state     when                                              then
//   armed     car stands (< 1 km/h), brake held, no gas, for    press the toggle, wait
//             kHoldSeconds
//   waiting   brake still held                                  nothing (one flip a press)
//   waiting   brake let go                                      armed
// Any change of gear (the toggle, a press of R) restarts the hold. The press goes through the
// toggle's own button, so nothing flips while it is hidden (the intro, the end panels).
#include <string>

#include "platform/scene/Behaviour.h"

namespace parkade {

class BrakeToReverse : public Behaviour {
  PARKADE_COMPONENT(BrakeToReverse)
 public:
  static constexpr float kHoldSeconds = 0.6f;
  static constexpr float kStandingKmh = 1.0f;

  std::string manager;  // the manager's class name, e.g. "GameManger"

  void Update() override;

 private:
  float held_ = 0.0f;
  bool waitRelease_ = false;
  int lastGear_ = 1;
};

}  // namespace parkade
