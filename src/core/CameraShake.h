#pragma once
// CameraShake: jiggles `camTransform` around its resting local position while `shakeDuration`
// is above 0, then puts it back. The contact rules start a short shake on a counted hit by
// setting shakeAmount and shakeDuration (0.2 each). The resting position is the one it had
// when this component was enabled.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace parkade {

class CameraShake : public Behaviour {
  PARKADE_COMPONENT(CameraShake)
 public:
  Ref<Transform> camTransform;  // empty: this object's own transform
  float shakeDuration = 0.0f;   // seconds of game time left
  float shakeAmount = 0.7f;
  float decreaseFactor = 1.0f;
  glm::vec3 originalPos{0.0f};

  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

}  // namespace parkade
