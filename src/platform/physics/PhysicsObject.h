#pragma once
// PhysicsObject: one collision object of the Bullet world and the components it stands for.
// Internal to platform/physics and platform/vehicle (it carries Bullet types).
//
//   Body     a btRigidBody with a compound shape: one child per solid collider of its Rigidbody
//   Static   a btCollisionObject for one solid collider outside any body
//   Trigger  a btCollisionObject without contact response for one trigger collider; it rides
//            with the Rigidbody it sits under, if any
#include <cstdint>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/TransformStamp.h"

namespace parkade {

class Collider;
class Rigidbody;

struct PhysicsObject {
  enum class Kind { Body, Static, Trigger };

  Kind kind = Kind::Static;
  std::uint32_t serial = 0;  // creation order: keys contact pairs and orders their events
  std::unique_ptr<btCollisionShape> shape;
  std::vector<std::unique_ptr<btCollisionShape>> childShapes;  // Body: owned compound children
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a Body

  Rigidbody* rigidbody = nullptr;  // Body: its component; Trigger: the body it rides (or null)
  Collider* collider = nullptr;    // Static, Trigger
  std::vector<Collider*> children;  // Body: compound child i is children[i]
  std::vector<TransformStamp> childStamps;  // Body: child poses relative to the body's object

  TransformStamp stamp;     // where the object's transform stood when last synced
  glm::vec3 builtScale{1.0f};  // Static, Trigger: the scale the shape was made with
  glm::vec3 com{0.0f};      // Body: centre of mass in the body's frame (world scale)
  btVector3 inertia{0, 0, 0};  // Body: local inertia at its mass
  btVector3 velocityBefore{0, 0, 0};  // Body: linear velocity before the last step (impacts)
  int group = 0;
  int mask = 0;
  bool inWorld = false;
  bool vehicle = false;  // Body: a car chassis (the wheel rays skip it)
  std::vector<std::unique_ptr<btActionInterface>> actions;  // Body: vehicles driving it
  bool actionsInWorld = false;
  std::size_t slot = 0;      // its place in the registry's list
  std::size_t bodySlot = 0;  // Body: its place in the registry's list of bodies

  btRigidBody* body() const {
    return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
  }
  static PhysicsObject* Of(const btCollisionObject* o) {
    return o ? static_cast<PhysicsObject*>(o->getUserPointer()) : nullptr;
  }
};

}  // namespace parkade
