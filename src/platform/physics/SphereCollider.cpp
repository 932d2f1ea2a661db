/*
 * Keeps a sphere's radius, announces each change through ShapeChanged and describes the sphere
 * before scaling.
 */
#include "platform/physics/SphereCollider.h"

namespace parkade {

void SphereCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}

ColliderShape SphereCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center();
  s.radius = radius_;
  return s;
}

}  // namespace parkade
