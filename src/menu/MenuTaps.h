#pragma once
// MenuTaps: every button of the menu clicks when tapped. The click has a source of its own,
// so it never cuts off the sound a handler plays (a purchase, a claim, the engine intro).
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AudioSource;

class MenuTaps : public Behaviour {
  PARKADE_COMPONENT(MenuTaps)
 public:
  void Start() override;
  int taps() const { return taps_; }

 private:
  Ref<AudioSource> source_;
  int taps_ = 0;
};

}  // namespace parkade
