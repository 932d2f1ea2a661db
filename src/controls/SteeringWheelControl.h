#pragma once
// SteeringWheelControl: the on-screen steering wheel. Dragging round its centre turns it (up
// to maxAngle either way, which is a full lock); let go, it returns to the centre at
// returnSpeed. Its turn is the wheel steer the car reads (VehicleSettings).
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

struct UiPointer;

class SteeringWheelControl : public Behaviour {
  PARKADE_COMPONENT(SteeringWheelControl)
 public:
  float maxAngle = 270.0f;      // degrees of wheel turn for a full lock
  float returnSpeed = 720.0f;   // degrees per second back to the centre

  float angle() const { return angle_; }  // degrees, positive to the right
  bool held() const { return held_; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Press(const UiPointer& p);
  void Drag(const UiPointer& p);
  float PointerAngle(glm::vec2 window) const;  // degrees, clockwise on screen

  float angle_ = 0.0f;
  float lastPointer_ = 0.0f;
  bool held_ = false;
};

}  // namespace parkade
