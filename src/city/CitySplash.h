#pragma once
// CitySplash: the pause between the city finish and the completion panel, on the
// pre-completion panel. Every time the panel is shown it starts the fill bar and waits 6 s of
// game time; then an interstitial (if one is ready), the coin total on the completion panel,
// the panel itself, CloseBtn_fun, and the pre-completion panel hides. On its very first start
// it starts the fill routine once more, so on the first show two fills run together and the
// bar fills twice as fast.
//
//   fill routine   while filler < 0.99: wait 0.1 s, filler += 0.009, fillerImg shows it
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class CityManger;
class Image;

class CitySplash : public Behaviour {
  PARKADE_COMPONENT(CitySplash)
 public:
  static constexpr float kPauseSeconds = 6.0f;
  static constexpr float kFillStep = 0.009f;
  static constexpr float kFillTick = 0.1f;
  static constexpr float kFillEnd = 0.99f;

  Ref<CityManger> cityMangerIns;
  Ref<Image> fillerImg;
  float filler = 0.0f;

  void OnEnable() override;
  void Start() override;

 private:
  Routine Fill();
  Routine Pause();
};

}  // namespace parkade
