#pragma once
// FollowerCar: the path follower on a real car, for the autopilots that drive a recorded or
// laid-out line (the parking levels, the custom course). It reads what the follower needs
// from the car and carries out its command through the same controls a player uses: the
// HUD's gear toggle for a change of direction, the script drive for the pedals and the wheel.
#include "parking/PathFollower.h"

namespace parkade {

class DrivingSceneManager;
class VehicleController;

class FollowerCar {
 public:
  // The car's pose and speed reading; the gear as the manager's toggle shows it.
  static FollowerSense Sense(const VehicleController& car, const DrivingSceneManager& m);
  // The gear toggle pressed when the command asks (its button's click, the way a finger
  // would, or the handler when the button cannot be pressed), then the pedals and the wheel.
  static void Carry(const FollowerCommand& cmd, DrivingSceneManager& m);
};

}  // namespace parkade
