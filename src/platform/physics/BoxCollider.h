#pragma once
// BoxCollider: an axis-aligned box in its object's frame, `size` full extents about `center`.
#include "platform/physics/Collider.h"

namespace parkade {

class BoxCollider : public Collider {
  PARKADE_COMPONENT(BoxCollider)
 public:
  glm::vec3 size() const { return size_; }
  void set_size(const glm::vec3& s);
  ColliderShape shape() const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace parkade
