/*
 * Holds a body's settings and forwards changes to Bullet when there is a body to receive them.
 * Setters store the value first, so it is there whenever the body is built. Mass, gravity and
 * centre of mass then go through the PhysicsWorld, while damping, velocities and sleep thresholds
 * go straight to the Bullet body. Velocities fall back on pending copies while no body exists;
 * forces have no such copy. The world pointer is held from OnEnable to OnDisable.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

btRigidBody* BodyOf(PhysicsObject* rec) { return rec ? rec->body() : nullptr; }

}  // namespace

// world_ and record_ are left out, so the copy does not share the original's world or body.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass_(o.mass_),
      kinematic_(o.kinematic_),
      useGravity_(o.useGravity_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      com_(o.com_),
      comSet_(o.comSet_),
      sleepLinear_(o.sleepLinear_),
      sleepAngular_(o.sleepAngular_),
      pendingVelocity_(o.pendingVelocity_),
      pendingAngularVelocity_(o.pendingAngularVelocity_) {}

Rigidbody::~Rigidbody() {
  // OnDisable clears world_, so it is still set here only when the component dies without being
  // disabled.
  if (world_.value) world_.value->Forget(*this);
}

void Rigidbody::OnEnable() {
  transform().set_interpolated(true);  // drawn smoothly between steps
  world_.value = PhysicsWorld::Find();
  if (world_.value) world_.value->Enabled(*this);
}

void Rigidbody::OnDisable() {
  PhysicsWorld* w = world_.value;
  if (!w) return;
  // Read before Disabled takes the body away, so that a body built on the next enable carries on
  // at the same speed.
  if (btRigidBody* b = BodyOf(record_.value)) {
    pendingVelocity_ = ToGlm(b->getLinearVelocity());
    pendingAngularVelocity_ = ToGlm(b->getAngularVelocity());
  }
  w->Disabled(*this);
  world_.value = nullptr;
}

void Rigidbody::set_mass(float kg) {
  // Bullet treats a mass of zero as a static body, so the mass is kept above it.
  mass_ = std::max(kg, 0.001f);
  if (world_.value) world_.value->PropertiesChanged(*this);
}

void Rigidbody::set_isKinematic(bool kinematic) {
  // Setting the same mode again must not wipe the velocities below.
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  pendingVelocity_ = glm::vec3(0.0f);
  pendingAngularVelocity_ = glm::vec3(0.0f);
  if (world_.value) world_.value->KinematicChanged(*this);
}

void Rigidbody::set_useGravity(bool on) {
  useGravity_ = on;
  if (world_.value) world_.value->PropertiesChanged(*this);
}

void Rigidbody::set_drag(float d) {
  drag_ = std::max(d, 0.0f);
  // drag() keeps returning the full value, but Bullet's damping stops at 1: a drag of 3 is stored
  // as 3 and applied as 1. Bullet sets both dampings in one call, so the angular one is passed
  // along.
  if (btRigidBody* b = BodyOf(record_.value)) b->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::set_angularDrag(float d) {
  angularDrag_ = std::max(d, 0.0f);
  if (btRigidBody* b = BodyOf(record_.value)) b->setDamping(std::min(drag_, 1.0f), std::min(angularDrag_, 1.0f));
}

void Rigidbody::set_centerOfMass(const glm::vec3& local) {
  com_ = local;
  // The flag decides, not the value: a centre set to (0, 0, 0) still counts as set.
  comSet_ = true;
  if (world_.value) world_.value->PropertiesChanged(*this);
}

void Rigidbody::ResetCenterOfMass() {
  comSet_ = false;
  com_ = glm::vec3(0.0f);
  if (world_.value) world_.value->PropertiesChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
  const btRigidBody* b = BodyOf(record_.value);
  return b ? ToGlm(b->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::set_velocity(const glm::vec3& v) {
  if (kinematic_) return;
  pendingVelocity_ = v;
  if (btRigidBody* b = BodyOf(record_.value)) {
    b->setLinearVelocity(ToBt(v));
    // A sleeping body would not move with its new velocity until woken; a zero velocity lets it
    // sleep on.
    if (glm::dot(v, v) > 0.0f) b->activate(true);
  }
}

glm::vec3 Rigidbody::angularVelocity() const {
  const btRigidBody* b = BodyOf(record_.value);
  return b ? ToGlm(b->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::set_angularVelocity(const glm::vec3& w) {
  if (kinematic_) return;
  pendingAngularVelocity_ = w;
  if (btRigidBody* b = BodyOf(record_.value)) {
    b->setAngularVelocity(ToBt(w));
    if (glm::dot(w, w) > 0.0f) b->activate(true);
  }
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
  const btRigidBody* b = BodyOf(record_.value);
  if (!b) return pendingVelocity_;
  // Bullet wants the offset from the centre of mass, in world axes. Moving at (10, 0, 0) and
  // turning at (0, 1, 0), a point 2 m along z from the centre moves at (12, 0, 0).
  return ToGlm(b->getVelocityInLocalPoint(ToBt(worldPoint) - b->getCenterOfMassPosition()));
}

void Rigidbody::AddForce(const glm::vec3& force) {
  if (kinematic_) return;
  // A body enabled since the last step may not be built yet, so it is built now; if there is still
  // none, the force is dropped. Flush also delivers waiting contact events.
  if (!record_.value && world_.value) world_.value->Flush();
  if (btRigidBody* b = BodyOf(record_.value)) {
    b->applyCentralForce(ToBt(force));
    b->activate(true);
  }
}

void Rigidbody::AddAcceleration(const glm::vec3& acceleration) { AddForce(acceleration * mass_); }

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint) {
  if (kinematic_) return;
  if (!record_.value && world_.value) world_.value->Flush();
  if (btRigidBody* b = BodyOf(record_.value)) {
    // The offset from the centre of mass gives the turning part: 100 N along z, 2 m out along x,
    // adds -200 N m about y.
    b->applyForce(ToBt(force), ToBt(worldPoint) - b->getCenterOfMassPosition());
    b->activate(true);
  }
}

void Rigidbody::AddTorque(const glm::vec3& torque) {
  if (kinematic_) return;
  if (!record_.value && world_.value) world_.value->Flush();
  if (btRigidBody* b = BodyOf(record_.value)) {
    b->applyTorque(ToBt(torque));
    b->activate(true);
  }
}

void Rigidbody::set_sleepThresholds(float linear, float angular) {
  sleepLinear_ = std::max(linear, 0.0f);
  sleepAngular_ = std::max(angular, 0.0f);
  if (btRigidBody* b = BodyOf(record_.value)) b->setSleepingThresholds(sleepLinear_, sleepAngular_);
}

void Rigidbody::Sleep() {
  btRigidBody* b = BodyOf(record_.value);
  if (!b || kinematic_) return;
  // Cleared first, so the body does not pick up its old motion when it wakes.
  b->setLinearVelocity(btVector3(0, 0, 0));
  b->setAngularVelocity(btVector3(0, 0, 0));
  b->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (btRigidBody* b = BodyOf(record_.value)) b->activate(true);
}

bool Rigidbody::IsSleeping() const {
  const btRigidBody* b = BodyOf(record_.value);
  return b && b->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::position() const {
  const PhysicsObject* rec = record_.value;
  if (!rec) return transform().position();
  const btTransform& t = rec->body()->getWorldTransform();
  // The body's origin is its centre of mass, so the object's origin lies at -com in its frame.
  // With no rotation, a body at height 1 with com at 0.4 puts the object at 0.6.
  return ToGlm(t * ToBt(-rec->com));
}

glm::quat Rigidbody::rotation() const {
  const PhysicsObject* rec = record_.value;
  if (!rec) return transform().rotation();
  // The two frames differ only by an offset, so the rotation needs no correction.
  return glm::normalize(ToGlm(rec->body()->getWorldTransform().getRotation()));
}

}  // namespace parkade
