/*
 * Moves an element's scale or height in a loop around a pose saved by Play. Each frame is computed
 * from that saved pose rather than the previous frame, so errors don't build up and Stop can put
 * it back exactly.
 */
#include "platform/anim/UiAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade {

void UiAnimation::Play() {
  // Saving again in mid-cycle would make an enlarged or raised pose the new base.
  if (run_->playing) return;
  run_->playing = true;
  run_->phase = 0.0;
  run_->baseScale = transform().localScale();
  run_->basePosition = transform().localPosition();
}

void UiAnimation::Stop() {
  // Without a Play there is no saved pose, and the defaults would overwrite the element's own.
  if (!run_->playing) return;
  run_->playing = false;
  transform().set_localScale(run_->baseScale);
  transform().set_localPosition(run_->basePosition);
}

void UiAnimation::OnEnable() {
  if (playOnEnable) Play();
}

void UiAnimation::OnDisable() { Stop(); }

void UiAnimation::Update() {
  if (!run_->playing) return;
  run_->phase += Time::unscaledDeltaTime();
  if (period > 0.0f) run_->phase = std::fmod(run_->phase, static_cast<double>(period));
  Pose();
}

void UiAnimation::Pose() {
  // Raised cosine: starts and turns at rest, so the loop neither pops nor stutters.
  const double cycle = period > 0.0f ? run_->phase / period : 0.0;
  // With amount 0.08, lift is 0 at the start, 0.04 at a quarter and 0.08 at half the cycle.
  const float lift = amount * static_cast<float>(0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * cycle));
  if (kind == UiAnimationKind::Pulse) {
    transform().set_localScale(run_->baseScale * (1.0f + lift));
  } else {
    transform().set_localPosition(run_->basePosition + glm::vec3(0.0f, lift, 0.0f));
  }
}

}  // namespace parkade
