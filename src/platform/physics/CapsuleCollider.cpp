/*
 * Keeps a capsule's measures, reports each change through ShapeChanged and describes the capsule
 * as a ColliderShape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace parkade {

void CapsuleCollider::set_radius(float r) {
  radius_ = r;
  ShapeChanged();
}

void CapsuleCollider::set_height(float h) {
  height_ = h;
  ShapeChanged();
}

void CapsuleCollider::set_direction(int axis) {
  // Keeps the axis a valid index: -1 becomes 0 and 5 becomes 2.
  direction_ = std::clamp(axis, 0, 2);
  ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.axis = direction_;
  return s;
}

}  // namespace parkade
