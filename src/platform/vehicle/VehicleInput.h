#pragma once
// VehicleInput: the driver's controls this step, gathered from every input source.
//
//   source             gas              brake            steer (-1 left .. 1 right)   handbrake
//   script `drive`     while it is active it replaces every source below
//   keyboard           Up, W            Down, S          Left, A: -1; Right, D: +1    Space
//   game controller    right trigger    left trigger     left stick x
//   on-screen pedals   gas button       brake button
//   on-screen steering by VehicleSettings: TouchButtons the left/right arrow buttons;
//                      Gyro the device tilt; SteeringWheel the wheel's turn
//
// Pedals take the strongest of their sources; steering adds its sources up, clamped. A key or
// on-screen gas pedal reads 1 and is marked on/off; the controller turns it into a ramp.
// What the pedals mean (forward, reverse, brake) is the controller's business.
namespace parkade {

struct DriverInput {
  float gas = 0.0f;    // 0..1
  float brake = 0.0f;  // 0..1
  float steer = 0.0f;  // -1..1
  bool handbrake = false;
  // The gas comes from an on/off source (a key or an on-screen pedal) rather than an analogue
  // trigger: the controller ramps it up while it is held, so a short press is a gentle one.
  bool gasOnOff = false;
  bool any() const { return gas > 0.0f || brake > 0.0f || steer != 0.0f || handbrake; }
};

class VehicleInput {
 public:
  static DriverInput Read();
};

}  // namespace parkade
