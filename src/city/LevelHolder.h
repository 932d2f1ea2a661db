#pragma once
// LevelHolder: on every city level template — the car start, the checkpoints in driving
// order (only the current one shows; the last carries the completion effect) and the
// level's message text. The city manager has to start before the level does.
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace parkade {

class LevelHolder : public Behaviour {
  PARKADE_COMPONENT(LevelHolder)
 public:
  static inline Ref<LevelHolder> Instance;  // the city level of the running scene

  Ref<Transform> startPoint;
  std::vector<Ref<GameObject>> checkPoint;
  int count = 0;
  Ref<GameObject> player;
  std::string lvlTxt;

  void Start() override;
};

}  // namespace parkade
