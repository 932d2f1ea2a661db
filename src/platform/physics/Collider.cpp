/*
 * Ties a collider to the physics world from OnEnable to OnDisable; changes are passed on only
 * while that link is set.
 */
#include "platform/physics/Collider.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace parkade {

Collider::~Collider() {
  if (world_.value) world_.value->Forget(*this);
}

void Collider::set_center(const glm::vec3& c) {
  center_ = c;
  ShapeChanged();
}

void Collider::set_isTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (world_.value) world_.value->TriggerChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!attached()) return nullptr;
  // The search starts at the collider's own object, and a disabled body does not end it: the
  // parents are still tried.
  for (const GameObject* g = &gameObject(); g; g = g->parent())
    if (auto* rb = g->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

void Collider::ShapeChanged() {
  if (world_.value) world_.value->ShapeChanged(*this);
}

void Collider::OnEnable() {
  world_.value = PhysicsWorld::Find();
  if (world_.value) world_.value->Enabled(*this);
}

void Collider::OnDisable() {
  PhysicsWorld* w = world_.value;
  if (!w) return;
  w->Disabled(*this);
  // With the link cleared, later setters and the destructor leave the world alone.
  world_.value = nullptr;
}

}  // namespace parkade
