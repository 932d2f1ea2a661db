/*
 * Stores the box's size, reports each change of it and describes the box as a ColliderShape.
 */
#include "platform/physics/BoxCollider.h"

namespace parkade {

void BoxCollider::set_size(const glm::vec3& s) {
  size_ = s;
  ShapeChanged();
}

ColliderShape BoxCollider::shape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center();
  s.size = size_;
  return s;
}

}  // namespace parkade
