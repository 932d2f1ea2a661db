/*
 * Turns pointer drags round the widget's centre into a wheel angle, and publishes that angle every
 * frame as a steer fraction and as the widget's roll. The pointer handlers only change the stored
 * angle and the held flag; Update eases a released wheel back and writes the results. A press has
 * to precede a drag, because it sets the angle that the first drag step is measured from.
 */
#include "controls/SteeringWheelControl.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

void SteeringWheelControl::Awake() {
  auto* events = GetComponent<PointerEvents>();
  if (!events) events = gameObject().AddComponent<PointerEvents>();
  events->SetDownHandler([this](const UiPointer& p) { Press(p); });
  events->SetDragHandler([this](const UiPointer& p) { Drag(p); });
  events->SetUpHandler([this](const UiPointer&) { held_ = false; });
}

float SteeringWheelControl::PointerAngle(glm::vec2 window) const {
  auto* rt = GetComponent<RectTransform>();
  const glm::vec2 c = rt ? rt->windowCenter() : glm::vec2(0.0f);
  // Window y grows downwards, so this angle grows clockwise as seen on screen.
  return glm::degrees(std::atan2(window.y - c.y, window.x - c.x));
}

void SteeringWheelControl::Press(const UiPointer& p) {
  held_ = true;
  lastPointer_ = PointerAngle(p.position);
}

void SteeringWheelControl::Drag(const UiPointer& p) {
  const float now = PointerAngle(p.position);
  float delta = now - lastPointer_;
  // The pointer angle jumps between 180 and -180 left of the centre, so take the short way round:
  // from 170 to -175 gives -345, which becomes 15.
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  lastPointer_ = now;
  angle_ = std::clamp(angle_ + delta, -maxAngle, maxAngle);
}

void SteeringWheelControl::Update() {
  if (!held_) {
    const float step = returnSpeed * Time::unscaledDeltaTime();
    // A step that would pass the centre lands exactly on 0, so the wheel cannot swing to and fro:
    // with a step of 14.4, 10 becomes 0 and 100 becomes 85.6.
    angle_ = std::fabs(angle_) <= step ? 0.0f : angle_ - std::copysign(step, angle_);
  }
  VehicleSettings::set_wheelSteer(maxAngle > 0.0f ? angle_ / maxAngle : 0.0f);
  // Turning right on screen is a clockwise roll about the view axis.
  transform().set_localEulerAngles({0.0f, 0.0f, -angle_});
}

// Update no longer runs once disabled, so the steer is zeroed here or the last turn would stay in
// force.
void SteeringWheelControl::OnDisable() {
  held_ = false;
  angle_ = 0.0f;
  VehicleSettings::set_wheelSteer(0.0f);
}

}  // namespace parkade
