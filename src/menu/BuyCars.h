#pragma once
// BuyCars: a "cars bought" counter that climbs each time it comes into view. Every enable adds
// 2 to the stored "totalBuyCars" (46542 on the first run) and counts the label up from the old
// value to the new one, one every 0.02 s; the label keeps its scene text until the first step.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class Text;

class BuyCars : public Behaviour {
  PARKADE_COMPONENT(BuyCars)
 public:
  static constexpr int kStep = 2;
  static constexpr float kTickSeconds = 0.02f;

  Ref<Text> totalBuyCars;

  void OnEnable() override;
  int shownValue() const { return currentValue; }

 private:
  Routine CountUp();
  int tmpValue = 0;
  int currentValue = 0;
};

}  // namespace parkade
