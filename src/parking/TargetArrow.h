#pragma once
// TargetArrow: a pointer that turns, at most `speed` radians per second, so that its forward
// axis points from `target` towards the arrow: its backward axis shows the way (the model's
// tip sits on -Z). The city points it at the next checkpoint.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace parkade {

class TargetArrow : public Behaviour {
  PARKADE_COMPONENT(TargetArrow)
 public:
  static inline Ref<TargetArrow> Instance;  // the arrow of the running scene; never cleared

  Ref<Transform> target;
  float speed = 1.0f;

  void Start() override { Instance = this; }
  void Update() override;

  // `from` turned towards `to` by at most `maxRadians`, keeping the length of `from`.
  static glm::vec3 RotateTowards(const glm::vec3& from, const glm::vec3& to, float maxRadians);
};

}  // namespace parkade
