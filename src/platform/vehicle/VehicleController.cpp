#include "platform/vehicle/VehicleController.h"

// Sections: the Bullet vehicle · lifecycle · readings and caps · one step: controls, direction,
// drive and brakes, steering · wheel visuals

#include <algorithm>
#include <cmath>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/vehicle/VehicleInput.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kGravity = 9.81f;
constexpr float kHoldBelow = 0.5f / kKmh;        // m/s: slower than this with no pedal, hold
constexpr float kStandstill = 1.0f / kKmh;       // m/s: "stopped" for the automatic box
constexpr float kGovernorBand = 2.0f / kKmh;     // the drive fades over the last 2 km/h
constexpr float kOverspeedBand = 3.0f / kKmh;    // full brake 3 km/h above the cap
constexpr float kSleepSpeed = 0.03f;             // m/s and rad/s: a held car sleeps below
constexpr float kSleepAfter = 1.0f;              // s held still before it sleeps
constexpr float kPedalRise = 3.0f;               // per second
constexpr float kPedalFall = 6.0f;
constexpr float kSteerReturn = 1.5f;             // the wheel comes back faster than it turns
constexpr float kLockFadeFromKmh = 10.0f;
constexpr float kLockFadeSpanKmh = 90.0f;
constexpr float kUnlimitedAccel = 12.0f;
constexpr float kKeyGasStart = 0.35f;            // an on/off gas pedal starts at this much
constexpr float kKeyGasRamp = 1.2f;              // s held until it reaches full

// A parked car sleeps together with its wheels: the raycast vehicle does nothing while its
// chassis sleeps (it would otherwise push a body that gravity no longer pulls).
class CarVehicle final : public btRaycastVehicle {
 public:
  using btRaycastVehicle::btRaycastVehicle;
  void updateAction(btCollisionWorld* world, btScalar step) override {
    if (!getRigidBody()->isActive()) return;
    btRaycastVehicle::updateAction(world, step);
  }
};

// The raycast wheels push the chassis up once per step and gravity pulls it back in the next,
// so between steps a car at rest shows g·dt of vertical speed. Driving speed is measured in
// the car's own ground plane.
glm::vec3 PlanarVelocity(const Rigidbody& rb, const Transform& t) {
  const glm::vec3 v = rb.velocity();
  const glm::vec3 up = t.up();
  return v - up * glm::dot(v, up);
}

float Approach(float value, float target, float rate, float dt) {
  const float step = rate * dt;
  return value < target ? std::min(value + step, target) : std::max(value - step, target);
}

}  // namespace

// ---- the Bullet vehicle ----

btRaycastVehicle* VehicleController::Vehicle() const {
  return vehicle_.value && world_.value && rb_.value && world_.value->HasAction(*rb_.value, vehicle_.value)
             ? vehicle_.value
             : nullptr;
}

// The vehicle lives as long as the body: the world deletes it with the body, and it is
// built again here when the body comes back.
bool VehicleController::EnsureVehicle() {
  if (!rb_.value || !world_.value) return false;
  if (Vehicle()) return true;
  vehicle_.value = nullptr;
  btRigidBody* chassis = world_.value->NativeBody(*rb_.value);
  if (!chassis || desc.wheels.empty()) return false;

  const SuspensionDesc& s = desc.suspension;
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionCompression = s.compressionDamping;
  tuning.m_suspensionDamping = s.reboundDamping;
  tuning.m_maxSuspensionTravelCm = s.travel * 100.0f;
  tuning.m_frictionSlip = s.frictionSlip;
  tuning.m_maxSuspensionForce = rb_.value->mass() * kGravity * 3.0f;
  auto v = std::make_unique<CarVehicle>(tuning, chassis, &world_.value->wheelRaycaster());
  v->setCoordinateSystem(0, 1, 2);
  const glm::vec3 frame = world_.value->BodyFrameOffset(*rb_.value);
  const glm::vec3 scale = transform().lossyScale();
  for (const WheelDesc& w : desc.wheels) {
    const glm::vec3 hardPoint = w.position * scale + glm::vec3(0, s.restLength, 0) - frame;
    btWheelInfo& info = v->addWheel(ToBt(hardPoint), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                    s.restLength, w.radius, tuning, w.steered);
    info.m_rollInfluence = s.rollInfluence;
  }
  vehicle_.value = static_cast<btRaycastVehicle*>(world_.value->AttachAction(*rb_.value, std::move(v)));
  world_.value->SetVehicleChassis(*rb_.value, true);
  rb_.value->set_sleepThresholds(0.0f, 0.0f);  // the controller decides (SleepWhenParked)
  return vehicle_.value != nullptr;
}

// ---- lifecycle ----

void VehicleController::Awake() {
  drivetrain_ = Drivetrain(desc.drivetrain);
  rb_.value = GetComponent<Rigidbody>();
  world_.value = PhysicsWorld::Find();
  float front = -1e9f, rear = 1e9f, halfTrack = 0.0f;
  for (const WheelDesc& w : desc.wheels) {
    front = std::max(front, w.position.z);
    rear = std::min(rear, w.position.z);
    if (w.steered) halfTrack = std::max(halfTrack, std::abs(w.position.x));
  }
  if (front > rear) wheelbase_ = front - rear;
  if (halfTrack > 0.0f) track_ = 2.0f * halfTrack;
}

void VehicleController::OnEnable() {
  if (isPlayer) VehicleSceneManager::SetActivePlayerVehicle(this);
}

void VehicleController::OnDisable() {
  gas_ = brake_ = 0.0f;
  if (gameObject().activeInHierarchy()) HoldStill();
}

void VehicleController::OnDestroy() {
  if (Vehicle()) {
    world_.value->DetachAction(*rb_.value, vehicle_.value);
    world_.value->SetVehicleChassis(*rb_.value, false);
  }
  vehicle_.value = nullptr;
}

// ---- readings and caps ----

float VehicleController::speedKmh() const {
  return rb_.value ? glm::length(PlanarVelocity(*rb_.value, transform())) * kKmh : 0.0f;
}

float VehicleController::forwardSpeedKmh() const {
  return rb_.value ? glm::dot(rb_.value->velocity(), transform().forward()) * kKmh : 0.0f;
}

int VehicleController::direction() const {
  const int g = drivetrain_.gear();
  return g < 0 ? -1 : (g > 0 ? 1 : 0);
}

int VehicleController::wheelsOnGround() const {
  const btRaycastVehicle* v = Vehicle();
  if (!v) return 0;
  int n = 0;
  for (int i = 0; i < v->getNumWheels(); ++i)
    if (v->getWheelInfo(i).m_raycastInfo.m_isInContact) ++n;
  return n;
}

float VehicleController::forwardSpeedLimit() const { return forwardCap_ >= 0.0f ? forwardCap_ : desc.topSpeedKmh; }
float VehicleController::reverseSpeedLimit() const {
  return reverseCap_ >= 0.0f ? reverseCap_ : desc.topSpeedReverseKmh;
}
float VehicleController::topSpeed() const { return direction() < 0 ? reverseSpeedLimit() : forwardSpeedLimit(); }

void VehicleController::set_topSpeed(float kmh) {
  (direction() < 0 ? reverseCap_ : forwardCap_) = std::max(kmh, 0.0f);
}

void VehicleController::SetSpeedLimits(float forwardKmh, float reverseKmh) {
  forwardCap_ = std::max(forwardKmh, 0.0f);
  reverseCap_ = std::max(reverseKmh, 0.0f);
}

// ---- one step ----

void VehicleController::FixedUpdate() {
  if (!EnsureVehicle() || rb_.value->isKinematic()) return;
  const float dt = Time::fixedDeltaTime();
  ReadControls(dt);
  const float forward = glm::dot(rb_.value->velocity(), transform().forward());
  if (!semiAutomatic_) SelectDirection(forward);
  const float radius = desc.wheels.front().radius;
  drivetrain_.Update(forward, radius, dt);
  const Command c = Decide(forward, dt);
  Apply(c);
  if (c.hold) HoldOnSlope();
  Steer(forward);
  if (touched_) rb_.value->WakeUp();
  SleepWhenParked(dt);
}

// Bullet cannot tell a parked raycast car from a moving one (see PlanarVelocity), so the car
// puts itself to sleep once it has been held still, untouched, on all its wheels.
void VehicleController::SleepWhenParked(float dt) {
  if (rb_.value->IsSleeping()) {  // woken by a push or by its floor going, it starts afresh
    stillFor_ = 0.0f;
    return;
  }
  const bool still = !touched_ && glm::length(PlanarVelocity(*rb_.value, transform())) < kSleepSpeed &&
                     glm::length(rb_.value->angularVelocity()) < kSleepSpeed &&
                     wheelsOnGround() == static_cast<int>(desc.wheels.size());
  stillFor_ = still ? stillFor_ + dt : 0.0f;
  if (stillFor_ >= kSleepAfter) rb_.value->Sleep();
}

void VehicleController::ReadControls(float dt) {
  const DriverInput in = acceptsInput_ ? VehicleInput::Read() : DriverInput{};
  touched_ = in.any();
  keyGasHeld_ = in.gasOnOff ? keyGasHeld_ + dt : 0.0f;
  const float gas =
      in.gasOnOff ? kKeyGasStart + (1.0f - kKeyGasStart) * std::min(keyGasHeld_ / kKeyGasRamp, 1.0f) : in.gas;
  gas_ = Approach(gas_, gas, gas > gas_ ? kPedalRise : kPedalFall, dt);
  brake_ = Approach(brake_, in.brake, in.brake > brake_ ? kPedalRise : kPedalFall, dt);
  const bool returning = std::abs(in.steer) < std::abs(steer_) || in.steer * steer_ < 0.0f;
  steer_ = Approach(steer_, in.steer, desc.steerRate * (returning ? kSteerReturn : 1.0f), dt);
  handbrake_ = in.handbrake;
}

// Automatic box: a pedal held at a stand picks the direction it drives in.
void VehicleController::SelectDirection(float forwardSpeed) {
  const int gear = drivetrain_.gear();
  if (gear >= 0 && brake_ > 0.0f && gas_ == 0.0f && forwardSpeed < kStandstill)
    drivetrain_.SetGear(Drivetrain::kReverse);
  else if (gear < 0 && gas_ > 0.0f && brake_ == 0.0f && forwardSpeed > -kStandstill)
    drivetrain_.SetGear(1);
  else if (gear == 0 && gas_ > 0.0f)
    drivetrain_.SetGear(1);
}

VehicleController::Command VehicleController::Decide(float forwardSpeed, float dt) {
  const int gear = drivetrain_.gear();
  // Which pedal drives and which brakes.
  float drive = gas_, brakePedal = brake_;
  if (!semiAutomatic_ && gear < 0) std::swap(drive, brakePedal);
  if (gear == 0) drive = 0.0f;

  const float mass = rb_.value->mass();
  const float wheels = static_cast<float>(desc.wheels.size());
  const float fullBrake = mass * desc.brakeDecel * dt / wheels;
  Command c;
  c.handbrake = handbrake_;
  c.force = drivetrain_.WheelForce(drive > 0.0f ? 1.0f : 0.0f, desc.wheels.front().radius);

  // Hold the drive to a calm pull-away, then let the engine have its way. The pedal scales
  // what is left, so half a pedal pulls half as hard even while the pull-away limit holds.
  const float speed = glm::length(PlanarVelocity(*rb_.value, transform()));
  const float launch = desc.launchSpeedKmh / kKmh;
  const float fade = std::clamp((speed - launch) / std::max(launch, 0.1f), 0.0f, 1.0f);
  // Uphill the limit grows by what gravity takes back, so a car pulls away on a ramp as it
  // does on the flat.
  const float sign = gear < 0 ? -1.0f : 1.0f;
  const float uphill = std::max(0.0f, -glm::dot(Physics::gravity(), transform().forward()) * sign);
  const float limit = mass * (desc.launchAccel + uphill + (kUnlimitedAccel - desc.launchAccel) * fade);
  c.force = std::clamp(c.force, -limit, limit) * std::min(drive, 1.0f);

  // The cap of the gear's direction: back off near it, brake above it.
  const float along = forwardSpeed * sign;
  const float cap = (gear < 0 ? reverseSpeedLimit() : forwardSpeedLimit()) / kKmh;
  c.force *= std::clamp((cap - along) / kGovernorBand, 0.0f, 1.0f);
  const float over = along - cap;
  if (gear != 0 && over > 0.0f) c.brakeImpulse = fullBrake * std::clamp(over / kOverspeedBand, 0.0f, 1.0f);

  c.brakeImpulse = std::max(c.brakeImpulse, brakePedal * fullBrake);
  if (drive == 0.0f && brakePedal == 0.0f) {
    c.hold = speed < kHoldBelow;
    const float rest = c.hold ? mass * kGravity * dt : mass * desc.coastDecel * dt / wheels;
    c.brakeImpulse = std::max(c.brakeImpulse, rest);
  }
  return c;
}

// Bullet ignores a wheel's brake while it has an engine force, so braking wheels get none.
void VehicleController::Apply(const Command& c) {
  btRaycastVehicle* v = vehicle_.value;
  int driven = 0;
  for (const WheelDesc& w : desc.wheels) driven += w.driven ? 1 : 0;
  const float hold = rb_.value->mass() * kGravity * Time::fixedDeltaTime();
  for (int i = 0; i < v->getNumWheels(); ++i) {
    const WheelDesc& w = desc.wheels[static_cast<std::size_t>(i)];
    float brake = c.brakeImpulse;
    if (c.handbrake && !w.steered) brake = std::max(brake, hold);
    const float force = (brake > 0.0f || !w.driven || driven == 0) ? 0.0f : c.force / static_cast<float>(driven);
    v->applyEngineForce(force, i);
    v->setBrake(brake, i);
  }
}

float VehicleController::steerLockAt(float kmh) const {
  const float fade = std::clamp((std::abs(kmh) - kLockFadeFromKmh) / kLockFadeSpanKmh, 0.0f, 1.0f);
  return desc.maxSteerAngle * (1.0f - (1.0f - desc.highSpeedSteerShare) * fade);
}

void VehicleController::Steer(float forwardSpeed) {
  btRaycastVehicle* v = vehicle_.value;
  steerAngle_ = steer_ * steerLockAt(forwardSpeed * kKmh);
  const float angle = glm::radians(steerAngle_);
  // Ackermann: on a turn of radius R the inner wheel steers more than the outer one.
  const float radius = std::abs(angle) > 1e-4f ? wheelbase_ / std::tan(std::abs(angle)) : 0.0f;
  for (int i = 0; i < v->getNumWheels(); ++i) {
    const WheelDesc& w = desc.wheels[static_cast<std::size_t>(i)];
    float a = 0.0f;
    if (w.steered && radius > 0.0f) {
      const bool inner = (w.position.x > 0.0f) == (angle > 0.0f);
      const float r = std::max(radius + (inner ? -0.5f : 0.5f) * track_, 0.1f);
      a = std::copysign(std::atan(wheelbase_ / r), angle);
    }
    v->setSteeringValue(a, i);
  }
}

// Bullet moves the car under gravity before the wheels' brakes act within a step, so a held
// car would creep downhill a little every step; the hold takes the downhill pull off it.
void VehicleController::HoldOnSlope() {
  // A sleeping car is not moved by gravity, and pushing it would wake it.
  if (rb_.value->IsSleeping() || wheelsOnGround() != static_cast<int>(desc.wheels.size())) return;
  const glm::vec3 g = Physics::gravity();
  const glm::vec3 up = transform().up();
  rb_.value->AddForce(-(g - up * glm::dot(g, up)) * rb_.value->mass());
}

void VehicleController::HoldStill() {
  btRaycastVehicle* v = Vehicle();
  if (!v) return;
  const float hold = rb_.value->mass() * kGravity * Time::fixedDeltaTime();
  for (int i = 0; i < v->getNumWheels(); ++i) {
    v->applyEngineForce(0.0f, i);
    v->setBrake(hold, i);
  }
}

// ---- wheel visuals ----

void VehicleController::LateUpdate() {
  const btRaycastVehicle* v = Vehicle();
  if (!v) return;
  const Transform& car = transform();
  const float rest = desc.suspension.restLength;
  for (int i = 0; i < v->getNumWheels(); ++i) {
    const WheelDesc& w = desc.wheels[static_cast<std::size_t>(i)];
    Transform* visual = w.visual.get();
    if (!visual) continue;
    const btWheelInfo& info = v->getWheelInfo(i);
    const glm::vec3 centre = w.position + glm::vec3(0, rest - info.m_raycastInfo.m_suspensionLength, 0);
    const glm::quat turn = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0)) *
                           glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
    visual->SetPositionAndRotation(car.TransformPoint(centre), car.rotation() * turn);
  }
}

}  // namespace parkade
