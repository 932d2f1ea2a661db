/*
 * Gathers the driver's controls from script, keyboard, controller and screen into one DriverInput.
 * An active script drive returns before any device is read. Nothing is remembered between calls,
 * so each result reflects only the sources' state at that moment.
 */
#include "platform/vehicle/VehicleInput.h"

#include <algorithm>

#include "platform/device/Input.h"
#include "platform/vehicle/DriveButtonControl.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

namespace {

float Key01(Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; }

float OnScreenSteer() {
  using Kind = VehicleSettings::MobileController;
  switch (VehicleSettings::mobileController()) {
    case Kind::TouchButtons:
      // Both arrows held cancel out, 1 - 1 = 0, as if neither were.
      return (DriveButtonControl::AnyPressed(DriveButtonControl::Role::Right) ? 1.0f : 0.0f) -
             (DriveButtonControl::AnyPressed(DriveButtonControl::Role::Left) ? 1.0f : 0.0f);
    case Kind::Gyro: return Input::tilt();
    case Kind::SteeringWheel: return VehicleSettings::wheelSteer();
  }
  return 0.0f;
}

}  // namespace

DriverInput VehicleInput::Read() {
  DriverInput in;
  if (Input::scriptDriveActive()) {
    const DriveInput s = Input::scriptDrive();
    in.gas = std::clamp(s.throttle, 0.0f, 1.0f);
    in.brake = std::clamp(s.brake, 0.0f, 1.0f);
    in.steer = std::clamp(s.steer, -1.0f, 1.0f);
    in.handbrake = s.handbrake;
    return in;
  }
  using Role = DriveButtonControl::Role;
  const float onOff = std::max(Key01(Key::Up, Key::W), DriveButtonControl::AnyPressed(Role::Gas) ? 1.0f : 0.0f);
  const float trigger = std::clamp(Input::controllerThrottle(), 0.0f, 1.0f);
  in.gas = std::max(onOff, trigger);
  // A tie counts as analogue: with a key held and the trigger fully pulled, 1 > 1 is false and the
  // gas is not marked on/off.
  in.gasOnOff = onOff > trigger;
  in.brake = std::max({Key01(Key::Down, Key::S), std::clamp(Input::controllerBrake(), 0.0f, 1.0f),
                       DriveButtonControl::AnyPressed(Role::Brake) ? 1.0f : 0.0f});
  const float keys = Key01(Key::Right, Key::D) - Key01(Key::Left, Key::A);
  // A key and a stick at 0.6 the same way make 1.6, clamped to 1; opposed, they leave 0.4.
  in.steer = std::clamp(keys + Input::controllerSteer() + OnScreenSteer(), -1.0f, 1.0f);
  in.handbrake = Input::GetKey(Key::Space);
  return in;
}

}  // namespace parkade
