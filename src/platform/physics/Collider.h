#pragma once
// Collider: a shape that takes part in physics. A collider whose object (or a parent) carries
// an enabled Rigidbody is part of that body's compound shape; any other collider is static.
// A trigger collider does not push anything; it reports OnTriggerEnter/Stay/Exit instead.
//
// Contacts and trigger overlaps are reported to every behaviour on the collider's object and
// on the object of the Rigidbody it belongs to, after the physics step.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class Rigidbody;
class PhysicsWorld;
struct PhysicsObject;

// What a collider looks like, in its object's unscaled local frame.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule };
  Kind kind = Kind::Box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};  // box: full extents
  float radius = 0.5f;   // sphere, capsule
  float height = 2.0f;   // capsule: total height along `axis`, caps included
  int axis = 1;          // capsule: 0 x, 1 y, 2 z
};

class Collider : public Behaviour {
 public:
  Collider() { SkipFrameCalls(); }
  Collider(const Collider& o) : Behaviour(o), center_(o.center_), isTrigger_(o.isTrigger_) {}
  ~Collider() override;

  glm::vec3 center() const { return center_; }
  void set_center(const glm::vec3& c);
  bool isTrigger() const { return isTrigger_; }
  // Switchable at any time: a solid collider becomes a trigger volume and back.
  void set_isTrigger(bool trigger);

  // The enabled Rigidbody on this object or its nearest parent that has one; null if static.
  Rigidbody* attachedRigidbody() const;

  virtual ColliderShape shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Size setters of the concrete colliders call this so the world rebuilds the shape.
  void ShapeChanged();

 private:
  friend class PhysicsRegistry;
  glm::vec3 center_{0.0f};
  bool isTrigger_ = false;
  NoCopy<PhysicsWorld*> world_;
  NoCopy<PhysicsObject*> record_;  // the world's object this collider is part of
};

}  // namespace parkade
