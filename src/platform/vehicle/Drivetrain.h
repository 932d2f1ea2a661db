#pragma once
// Drivetrain: engine and gearbox of a car, without any physics. It turns the drive pedal
// into a force at the wheels and picks the forward gear by engine speed.
//
// Gear index: -1 reverse, 0 neutral, 1..N forward gears. The gear lever has reverse and
// drive; within drive the box changes gears by itself (both in automatic and in
// semi-automatic driving). Shifts:
//
//   selected      ShiftUp        ShiftDown
//   reverse (-1)  first (1)      stays reverse
//   neutral (0)   first (1)      reverse
//   1..N          stays          reverse      (down from first gives reverse, as does down
//                                              from any forward gear: the lever has one D)
//
// Changing gear cuts the drive for `shiftTime`.
#include <vector>

namespace parkade {

struct DrivetrainDesc {
  float maxTorque = 180.0f;  // N·m, flat up to peakRpm
  float idleRpm = 900.0f;
  float peakRpm = 4200.0f;
  float maxRpm = 6500.0f;    // the limiter: no drive above it
  std::vector<float> forwardRatios{3.5f, 2.1f, 1.45f, 1.1f, 0.9f};
  float reverseRatio = 3.3f;
  float finalDrive = 3.9f;
  float shiftUpRpm = 5600.0f;
  float shiftDownRpm = 2200.0f;
  float shiftTime = 0.2f;  // seconds without drive while changing gear
};

class Drivetrain {
 public:
  static constexpr int kReverse = -1;
  static constexpr int kNeutral = 0;

  Drivetrain() = default;
  explicit Drivetrain(const DrivetrainDesc& desc);

  const DrivetrainDesc& desc() const { return desc_; }
  int gear() const { return gear_; }
  int forwardGears() const { return static_cast<int>(desc_.forwardRatios.size()); }
  float rpm() const { return rpm_; }
  bool shifting() const { return shiftLeft_ > 0.0f; }

  void ShiftUp();
  void ShiftDown();
  void SetGear(int gear);  // clamped to -1..N

  // One step at `forwardSpeed` (m/s, negative backwards): engine speed, automatic forward
  // shifts and the shift pause.
  void Update(float forwardSpeed, float wheelRadius, float dt);
  // The drive force at the wheels for `throttle` 0..1, negative in reverse.
  float WheelForce(float throttle, float wheelRadius) const;

 private:
  float Ratio(int gear) const;
  float Torque(float rpm) const;

  DrivetrainDesc desc_;
  int gear_ = 1;
  float rpm_ = 900.0f;
  float shiftLeft_ = 0.0f;
};

}  // namespace parkade
