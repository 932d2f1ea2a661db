#pragma once
// LightHandler: the car's lamps. The driving managers' indicator and hazard handlers reach
// the indicator animators through the most recently started car's Instance.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class LightHandler : public Behaviour {
  PARKADE_COMPONENT(LightHandler)
 public:
  static inline Ref<LightHandler> Instance;  // never cleared

  std::vector<Ref<GameObject>> breakLights;
  Ref<GameObject> leftIndecator;
  Ref<GameObject> RightIndecator;

  void Start() override { Instance = this; }
};

}  // namespace parkade
