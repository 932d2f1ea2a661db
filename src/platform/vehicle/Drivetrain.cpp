/*
 * Models engine speed and gear choice from the car's speed alone. Update is called once a step and
 * sets the engine speed, shifting if needed; WheelForce then reads that state. Both go through
 * SetGear's pause, during which there is no drive.
 */
#include "platform/vehicle/Drivetrain.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * 3.14159265f);
constexpr float kTorqueAtLimiter = 0.7f;  // share of the peak torque left at maxRpm
}  // namespace

Drivetrain::Drivetrain(const DrivetrainDesc& desc) : desc_(desc), rpm_(desc.idleRpm) {
  // First gear must exist, as Ratio indexes the list with gear - 1.
  if (desc_.forwardRatios.empty()) desc_.forwardRatios.push_back(3.5f);
}

void Drivetrain::ShiftUp() {
  if (gear_ <= kNeutral) SetGear(1);
}

void Drivetrain::ShiftDown() {
  if (gear_ != kReverse) SetGear(kReverse);
}

void Drivetrain::SetGear(int gear) {
  gear = std::clamp(gear, kReverse, forwardGears());
  // Asking for the current gear must not restart the shift pause.
  if (gear == gear_) return;
  gear_ = gear;
  shiftLeft_ = desc_.shiftTime;
}

float Drivetrain::Ratio(int gear) const {
  if (gear == kReverse) return desc_.reverseRatio;
  if (gear == kNeutral) return 0.0f;
  return desc_.forwardRatios[static_cast<std::size_t>(gear - 1)];
}

float Drivetrain::Torque(float rpm) const {
  if (rpm > desc_.maxRpm) return 0.0f;
  if (rpm <= desc_.peakRpm) return desc_.maxTorque;
  // With the default figures, 5350 rpm is halfway from 4200 to 6500, so t is 0.5 and the torque
  // 180 * 0.85 = 153.
  const float t = (rpm - desc_.peakRpm) / std::max(desc_.maxRpm - desc_.peakRpm, 1.0f);
  return desc_.maxTorque * (1.0f - t * (1.0f - kTorqueAtLimiter));
}

void Drivetrain::Update(float forwardSpeed, float wheelRadius, float dt) {
  shiftLeft_ = std::max(0.0f, shiftLeft_ - dt);
  const float wheelRpm = std::abs(forwardSpeed) / std::max(wheelRadius, 0.05f) * kRadPerSecToRpm;
  rpm_ = std::max(desc_.idleRpm, wheelRpm * Ratio(gear_) * desc_.finalDrive);
  // Waiting out the pause keeps one shift from setting off another at once.
  if (gear_ < 1 || shifting()) return;
  if (rpm_ > desc_.shiftUpRpm && gear_ < forwardGears())
    SetGear(gear_ + 1);
  else if (rpm_ < desc_.shiftDownRpm && gear_ > 1)
    SetGear(gear_ - 1);
}

float Drivetrain::WheelForce(float throttle, float wheelRadius) const {
  if (gear_ == kNeutral || shifting() || throttle <= 0.0f) return 0.0f;
  const float force = Torque(rpm_) * Ratio(gear_) * desc_.finalDrive / std::max(wheelRadius, 0.05f);
  return (gear_ == kReverse ? -force : force) * std::min(throttle, 1.0f);
}

}  // namespace parkade
