#pragma once
// UiAnimation: a gentle loop on a UI element that draws the eye — a pulse of its scale or a
// bob of its height. It runs on unscaled time, so it keeps moving on pause panels.
//
//   Play()   starts from the element's present pose (no jump); already playing: goes on
//   Stop()   puts the element back where Play() found it
//   disabling the component or its object stops it the same way
#include "platform/scene/Behaviour.h"

#include <glm/glm.hpp>

namespace parkade {

enum class UiAnimationKind { Pulse, Bob };

class UiAnimation : public Behaviour {
  PARKADE_COMPONENT(UiAnimation)
 public:
  UiAnimationKind kind = UiAnimationKind::Pulse;
  float amount = 0.08f;  // pulse: extra scale at the peak (0.08 = 8 %); bob: rise in local units
  float period = 0.8f;   // seconds per cycle
  bool playOnEnable = false;

  void Play();
  void Stop();
  bool isPlaying() const { return run_->playing; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Run {
    bool playing = false;
    double phase = 0.0;  // seconds into the loop
    glm::vec3 baseScale{1.0f};
    glm::vec3 basePosition{0.0f};
  };
  void Pose();
  NoCopy<Run> run_;
};

}  // namespace parkade
