#pragma once
// VehicleDesc: everything that makes one car drive the way it does. Car templates fill one
// in; the defaults are a mid-size car tuned for calm parking.
#include <vector>

#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/WheelDesc.h"

namespace parkade {

struct SuspensionDesc {
  float restLength = 0.25f;  // m
  // Spring rate per kilogram of car: the car sags g / (4 * stiffness), 8 cm at 30.
  float stiffness = 30.0f;
  // Damping per kilogram; about 0.75 of critical at these values, so the body settles in
  // one slow bounce instead of jittering.
  float compressionDamping = 4.0f;
  float reboundDamping = 4.4f;
  float travel = 0.15f;        // m either way of the rest length
  float frictionSlip = 1.8f;   // tyre grip, as a friction coefficient
  float rollInfluence = 0.12f;  // how much cornering forces roll the body (0 none)
};

struct VehicleDesc {
  std::vector<WheelDesc> wheels;
  SuspensionDesc suspension;
  DrivetrainDesc drivetrain;
  float maxSteerAngle = 35.0f;        // degrees, full lock at parking speeds
  float highSpeedSteerShare = 0.35f;  // share of the lock left at 100 km/h
  float steerRate = 3.0f;             // lock fractions per second the wheel turns at
  float launchAccel = 2.5f;           // m/s² the drive is held to when pulling away
  float launchSpeedKmh = 20.0f;       // above it the limit fades out over the same span again
  float brakeDecel = 8.0f;            // m/s² at full brake pedal
  // m/s² with no pedal: engine braking and rolling resistance, so a car let go at parking
  // speed (15 km/h) comes to rest in about two seconds.
  float coastDecel = 2.0f;
  float topSpeedKmh = 160.0f;         // the car's own forward cap
  float topSpeedReverseKmh = 30.0f;
};

}  // namespace parkade
