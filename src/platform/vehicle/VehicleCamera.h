#pragma once
// VehicleCamera: the chase camera rig. It sits on the rig's root object (whose children carry
// the camera) and follows its target car from behind and above, closing the gap smoothly and
// swinging round slowly when the car turns, so small steering corrections do not shake the
// view. It moves only while enabled and with game time running.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class GameObject;
class VehicleController;

class VehicleCamera : public Behaviour {
  PARKADE_COMPONENT(VehicleCamera)
 public:
  float distance = 6.5f;    // behind the car, m
  float height = 2.6f;      // above the car's origin, m
  float lookHeight = 0.9f;  // the point looked at, above the car's origin
  float lookAhead = 0.0f;   // ... and ahead of it along the heading, m: the space driven into
  float followRate = 4.0f;  // per second: share of the gap closed is 1 - e^(-rate t)
  float turnRate = 2.5f;    // per second, for the heading the rig sits behind

  void SetTarget(GameObject* car);
  void SetTarget(VehicleController* car);
  GameObject* target() const { return target_.get(); }
  // Puts the rig at its place behind the target at once.
  void SnapToTarget();

  void LateUpdate() override;

 private:
  glm::vec3 Desired() const;
  Ref<GameObject> target_;
  glm::vec3 heading_{0.0f, 0.0f, 1.0f};
  bool hasHeading_ = false;
};

}  // namespace parkade
