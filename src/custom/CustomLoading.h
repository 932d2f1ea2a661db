#pragma once
// CustomLoading: the transition bar on the custom course's transition panel. Each time the
// panel is shown it arms; while armed the bar fills by 0.008 a frame (so 122 frames from
// empty) and at 0.97 it disarms, hands the course over to driving (LoadLevel) and empties.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class CustomManger;
class Image;

class CustomLoading : public Behaviour {
  PARKADE_COMPONENT(CustomLoading)
 public:
  static constexpr float kStep = 0.008f;
  static constexpr float kFull = 0.97f;

  Ref<CustomManger> customInstance;
  Ref<Image> LoadingBar;
  bool ischeck = false;

  void OnEnable() override;
  void Update() override;
};

}  // namespace parkade
