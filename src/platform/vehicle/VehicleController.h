#pragma once
// VehicleController: drives a car, a raycast vehicle (Bullet) on the Rigidbody of its object.
//
// Pedals (what the driver's controls do, see VehicleInput for where they come from):
//   semi-automatic (the game's mode): gas drives in the selected direction (backwards when the
//     gear is reverse); brake brakes. ShiftUp / ShiftDown choose the direction (Drivetrain).
//   automatic (the default): gas drives forward; brake brakes and, once the car stands, drives
//     it backwards (the box selects reverse); gas at a stand selects first again.
//   pedal travel: the drive force scales with the pedal (half a trigger pulls half as hard);
//     an on/off gas (key, on-screen pedal) starts at about a third and ramps to full in 1.2 s.
//   no pedal: engine braking and rolling resistance slow the car gently; below 0.5 km/h the
//     brakes hold it, so it neither creeps nor jitters, and a car held still for two seconds
//     sleeps until it is driven or hit.
//   disabled (set_enabled(false)): no drive, the brakes hold. acceptsInput false: as if no
//     control were touched.
// Gears: -1 reverse, 0 neutral, 1..N forward. currentGear() != 0 means "in a driving gear".
// Speed caps (km/h, the unit of speedKmh()): one forward, one reverse. Nearing the cap of the
//   direction the gear drives in, the engine backs off; above it, the brakes come on.
//   set_topSpeed sets the cap of the current gear's direction (the HUD sets it right after
//   each shift); SetSpeedLimits sets both.
// Steering: the lock narrows with speed (full up to 10 km/h), the steered wheels follow
//   Ackermann geometry, and the wheels turn at a limited rate.
#include "platform/scene/Behaviour.h"
#include "platform/vehicle/Drivetrain.h"
#include "platform/vehicle/VehicleDesc.h"

class btRaycastVehicle;

namespace parkade {

class PhysicsWorld;
class Rigidbody;

class VehicleController : public Behaviour {
  PARKADE_COMPONENT(VehicleController)
 public:
  VehicleDesc desc;
  bool isPlayer = true;  // registers as the active player vehicle when enabled

  // Readings.
  float speedKmh() const;         // magnitude
  float forwardSpeedKmh() const;  // along the car's nose, negative backwards
  int currentGear() const { return drivetrain_.gear(); }
  int direction() const;          // -1 reverse, 0 neutral, 1 forward
  float rpm() const { return drivetrain_.rpm(); }
  float steerInput() const { return steer_; }  // -1..1 as the wheel is turned now
  float steerAngle() const { return steerAngle_; }  // degrees the car steers now, + right
  float steerLockAt(float kmh) const;               // degrees of a full turn of the wheel at that speed
  float gasInput() const { return gas_; }
  float brakeInput() const { return brake_; }
  int wheelsOnGround() const;

  // Gearbox.
  void ShiftUp() { drivetrain_.ShiftUp(); }
  void ShiftDown() { drivetrain_.ShiftDown(); }
  bool semiAutomatic() const { return semiAutomatic_; }
  void SetSemiAutomatic(bool on) { semiAutomatic_ = on; }

  // Speed caps.
  float topSpeed() const;
  void set_topSpeed(float kmh);
  void SetSpeedLimits(float forwardKmh, float reverseKmh);
  float forwardSpeedLimit() const;
  float reverseSpeedLimit() const;

  bool acceptsInput() const { return acceptsInput_; }
  void set_acceptsInput(bool on) { acceptsInput_ = on; }

  Rigidbody* rigidbody() const { return rb_.value; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void FixedUpdate() override;
  void LateUpdate() override;

 private:
  struct Command {
    float force = 0.0f;         // total drive force at the driven wheels, N
    float brakeImpulse = 0.0f;  // per wheel per step, N·s
    bool handbrake = false;
    bool hold = false;  // standing: the brakes hold the car
  };

  btRaycastVehicle* Vehicle() const;
  bool EnsureVehicle();
  void ReadControls(float dt);
  void SelectDirection(float forwardSpeed);
  Command Decide(float forwardSpeed, float dt);
  void Apply(const Command& c);
  void Steer(float forwardSpeed);
  void HoldStill();
  void HoldOnSlope();
  void SleepWhenParked(float dt);

  Drivetrain drivetrain_;
  bool semiAutomatic_ = false;
  bool acceptsInput_ = true;
  float forwardCap_ = -1.0f;  // below 0: the descriptor's own
  float reverseCap_ = -1.0f;
  float keyGasHeld_ = 0.0f;  // s an on/off gas source has been held
  float gas_ = 0.0f;
  float brake_ = 0.0f;
  float steer_ = 0.0f;
  bool handbrake_ = false;
  bool touched_ = false;  // any control touched this step
  float stillFor_ = 0.0f;
  float steerAngle_ = 0.0f;
  float wheelbase_ = 2.5f;
  float track_ = 1.5f;
  NoCopy<Rigidbody*> rb_;
  NoCopy<PhysicsWorld*> world_;
  NoCopy<btRaycastVehicle*> vehicle_;
};

}  // namespace parkade
