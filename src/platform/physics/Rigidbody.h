#pragma once
// Rigidbody: makes its object (with the colliders on it and on its children) one moving body.
//
//   dynamic    moved by forces, gravity and contacts; its pose is written back to the
//              object's Transform after every physics step. Moving the Transform from code
//              teleports the body (its velocity is kept).
//   kinematic  not moved by physics: it stops dead and holds its pose, follows its Transform
//              when the object (or a parent) is moved or animated, and pushes dynamic bodies.
//
// Switching kinematic on or off may happen at any time; switching back to dynamic starts at
// rest. Forces added between steps act during the next step and are then cleared.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class PhysicsWorld;
struct PhysicsObject;

class Rigidbody : public Behaviour {
  PARKADE_COMPONENT(Rigidbody)
 public:
  Rigidbody() { SkipFrameCalls(); }
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void set_mass(float kg);
  bool isKinematic() const { return kinematic_; }
  void set_isKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void set_useGravity(bool on);
  // Share of the velocity lost per second, 0 (none) to 1; angular likewise.
  float drag() const { return drag_; }
  void set_drag(float d);
  float angularDrag() const { return angularDrag_; }
  void set_angularDrag(float d);

  // Centre of mass in the object's local frame. Until set, it is the volume-weighted centre
  // of the colliders. A car sets it low so it does not tip over.
  glm::vec3 centerOfMass() const { return com_; }
  void set_centerOfMass(const glm::vec3& local);
  bool centerOfMassSet() const { return comSet_; }
  void ResetCenterOfMass();

  glm::vec3 velocity() const;
  void set_velocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void set_angularVelocity(const glm::vec3& w);
  // Velocity of a world point carried by the body.
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  void AddForce(const glm::vec3& force);                 // newtons, world, at the centre of mass
  void AddAcceleration(const glm::vec3& acceleration);   // m/s², whatever the mass
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint);
  void AddTorque(const glm::vec3& torque);               // newton metres, world axes

  // A body at rest below both thresholds for two seconds falls asleep until touched or woken.
  void set_sleepThresholds(float linear, float angular);
  void Sleep();
  void WakeUp();
  bool IsSleeping() const;

  // The body's pose as physics holds it (the Transform's between steps for a new body).
  glm::vec3 position() const;
  glm::quat rotation() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsRegistry;
  float mass_ = 1.0f;
  bool kinematic_ = false;
  bool useGravity_ = true;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 com_{0.0f};
  bool comSet_ = false;
  float sleepLinear_ = 0.08f;
  float sleepAngular_ = 0.1f;
  // Velocities set before the body exists are applied when it is built.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngularVelocity_{0.0f};
  NoCopy<PhysicsWorld*> world_;
  NoCopy<PhysicsObject*> record_;
};

}  // namespace parkade
