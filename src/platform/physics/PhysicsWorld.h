#pragma once
// PhysicsWorld: the session's rigid-body world (Bullet), an engine system. Installed for every
// session, headless or not.
//
// One physics step per engine fixed step (0.02 s of scaled time; a time scale of 0 means no
// steps). Each step, in order:
//   1. build what was added since the last step (bodies, colliders, new shapes)
//   2. move static, trigger and kinematic objects whose transforms moved; teleport dynamic
//      bodies whose transforms were set from code
//   3. one Bullet step (vehicles run inside it, as Bullet actions)
//   4. write dynamic bodies' poses back to their transforms
//   5. work out contact and trigger events and deliver them (see ContactTracker)
//
// Game code never sees Bullet: it holds Rigidbody and Collider components and asks Physics
// for raycasts. Only platform/physics and platform/vehicle use the Bullet-facing calls below.
#include <cstddef>
#include <memory>

#include <glm/glm.hpp>

#include "platform/scene/EngineSystem.h"

class btActionInterface;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btVehicleRaycaster;

namespace parkade {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The running engine's world, or nullptr when the session has no physics.
  static PhysicsWorld* Find();

  void FixedStep(float dt) override;
  // Builds what was added since the last step (queries and vehicles call it first).
  void Flush();

  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               RaycastHit& hit, bool hitTriggers);
  glm::vec3 gravity() const;
  void set_gravity(const glm::vec3& g);

  std::size_t objectCount() const;
  std::size_t touchingPairs() const;

  // Component calls.
  void Enabled(Collider& c);
  void Disabled(Collider& c);
  void Forget(Collider& c);  // destroyed without being disabled (engine shutdown): no events
  void ShapeChanged(Collider& c);
  void TriggerChanged(Collider& c);
  void Enabled(Rigidbody& rb);
  void Disabled(Rigidbody& rb);
  void Forget(Rigidbody& rb);
  void KinematicChanged(Rigidbody& rb);
  void PropertiesChanged(Rigidbody& rb);

  // Bullet-facing calls for the vehicle.
  btDiscreteDynamicsWorld& bullet();
  btVehicleRaycaster& wheelRaycaster();
  btRigidBody* NativeBody(Rigidbody& rb);  // built on demand; null when it cannot be
  // Where the body's frame (its centre of mass) sits in its object's frame, world scale.
  glm::vec3 BodyFrameOffset(const Rigidbody& rb) const;
  void SetVehicleChassis(Rigidbody& rb, bool chassis);
  // The world owns actions attached to a body and deletes them with it; they run only while
  // the body is dynamic.
  btActionInterface* AttachAction(Rigidbody& rb, std::unique_ptr<btActionInterface> action);
  bool HasAction(const Rigidbody& rb, const btActionInterface* action) const;
  void DetachAction(Rigidbody& rb, const btActionInterface* action);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace parkade
