#pragma once
// VehicleSettings: how the player steers on a phone, for every car of the session.
// The kinds keep the vehicle package's order (touch 0, tilt 1, wheel 2); the game stores its
// own numbering and maps it.
namespace parkade {

class VehicleSettings {
 public:
  enum class MobileController { TouchButtons = 0, Gyro = 1, SteeringWheel = 2 };

  static MobileController mobileController();
  static void set_mobileController(MobileController kind);
  // The on-screen steering wheel's turn, -1 (full left) .. 1 (full right).
  static float wheelSteer();
  static void set_wheelSteer(float steer);
  static void Reset();
};

}  // namespace parkade
