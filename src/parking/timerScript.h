#pragma once
// timerScript: the level timer of every driving scene. It counts up in game time from the
// moment its object starts (so it stands still while a panel stops time) and writes its
// reading into `timeText` each frame; the contact rules point `timeText` at a panel's label
// when the run ends, and the manager disables the timer to stop it for good.
//
// The reading shows t + 1 second as minutes and seconds, each with at least two digits:
// the first frame shows 00:01, 58.5 s shows 00:59, 59 s shows 01:00, 100 minutes 100:01.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"

namespace parkade {

class timerScript : public Behaviour {
  PARKADE_COMPONENT(timerScript)
 public:
  static inline Ref<timerScript> Instance;  // the timer of the running scene; never cleared

  float timeRemaining = 0.0f;  // seconds counted so far (it counts up)
  Ref<Text> timeText;

  void Start() override { Instance = this; }
  void Update() override;

  static std::string Format(float seconds);
};

}  // namespace parkade
