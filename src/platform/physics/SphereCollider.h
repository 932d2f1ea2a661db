#pragma once
// SphereCollider: a sphere of `radius` about `center` (scaled by the largest scale component).
#include "platform/physics/Collider.h"

namespace parkade {

class SphereCollider : public Collider {
  PARKADE_COMPONENT(SphereCollider)
 public:
  float radius() const { return radius_; }
  void set_radius(float r);
  ColliderShape shape() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace parkade
