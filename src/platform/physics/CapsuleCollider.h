#pragma once
// CapsuleCollider: a capsule along `direction` (0 x, 1 y, 2 z) of total `height`, caps included.
#include "platform/physics/Collider.h"

namespace parkade {

class CapsuleCollider : public Collider {
  PARKADE_COMPONENT(CapsuleCollider)
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  float height() const { return height_; }
  void set_height(float h);
  int direction() const { return direction_; }
  void set_direction(int axis);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace parkade
