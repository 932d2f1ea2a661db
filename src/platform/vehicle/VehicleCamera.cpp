/*
 * Trails a target car using a smoothed flat heading. LateUpdate turns the heading first, then
 * moves the rig towards the place Desired derives from it and aims it; SnapToTarget does the same
 * without smoothing.
 */
#include "platform/vehicle/VehicleCamera.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// The camera follows the car where it is drawn (its render pose), so the two move together
// between physics steps.
glm::vec3 FlatForward(const Transform& t, const glm::vec3& fallback) {
  glm::vec3 f = t.renderRotation() * glm::vec3(0, 0, 1);
  f.y = 0.0f;
  const float len = glm::length(f);
  // A car pointing straight up or down has no flat direction, so the fallback stands in.
  return len > 1e-4f ? f / len : fallback;
}

}  // namespace

void VehicleCamera::SetTarget(GameObject* car) {
  target_ = car;
  // The next LateUpdate then takes the new car's heading directly instead of swinging round from
  // the old one.
  hasHeading_ = false;
}

void VehicleCamera::SetTarget(VehicleController* car) { SetTarget(car ? &car->gameObject() : nullptr); }

glm::vec3 VehicleCamera::Desired() const {
  const Transform& t = target_->transform();
  return t.renderPosition() - heading_ * distance + glm::vec3(0.0f, height, 0.0f);
}

void VehicleCamera::SnapToTarget() {
  if (!target_) return;
  heading_ = FlatForward(target_->transform(), heading_);
  hasHeading_ = true;
  transform().set_position(Desired());
  transform().LookAt(target_->transform().renderPosition() + heading_ * lookAhead + glm::vec3(0.0f, lookHeight, 0.0f));
}

void VehicleCamera::LateUpdate() {
  if (!target_) return;
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  const Transform& t = target_->transform();
  const glm::vec3 forward = FlatForward(t, heading_);
  if (!hasHeading_) {
    heading_ = forward;
    hasHeading_ = true;
  }
  // The exponential keeps the turn independent of frame rate: at 2.5 per second, a 0.02 s frame
  // closes about 4.9% of the gap.
  const glm::vec3 blended = glm::mix(heading_, forward, 1.0f - std::exp(-turnRate * dt));
  // Opposite headings can blend to almost nothing, which cannot be normalized, so the old heading
  // stays.
  if (glm::length(blended) > 1e-4f) heading_ = glm::normalize(blended);
  const glm::vec3 pos = glm::mix(transform().position(), Desired(), 1.0f - std::exp(-followRate * dt));
  transform().set_position(pos);
  transform().LookAt(t.renderPosition() + heading_ * lookAhead + glm::vec3(0.0f, lookHeight, 0.0f));
}

}  // namespace parkade
