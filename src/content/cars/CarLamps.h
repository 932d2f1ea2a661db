#pragma once
// CarLamps: the brake and reverse lamps follow the driver. The tail lamps glow brighter while
// the pedal that brakes is pressed; the reverse lamps light in reverse. Each car gets its own lamp materials on Awake, so one car braking leaves the
// others (and the template) dark.
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class CarLamps : public Behaviour {
  PARKADE_COMPONENT(CarLamps)
 public:
  Ref<MeshRenderer> tail[2];
  Ref<MeshRenderer> reverse[2];

  static constexpr float kTailGlow = 0.35f;   // share of full brightness with the brakes off
  bool braking() const { return braking_; }
  bool reversing() const { return reversing_; }

  void Awake() override;
  void LateUpdate() override;

 private:
  void Show(bool braking, bool reversing);

  MaterialRef tailLit_, reverseLit_;  // this car's own (a copy shares the template's until Awake)
  glm::vec3 tailFull_{0.0f}, reverseFull_{0.0f};
  bool braking_ = false, reversing_ = false, shown_ = false;
};

}  // namespace parkade
