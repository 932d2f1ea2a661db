#pragma once
// FocusScope: marks a part of the UI where the keyboard and a controller move a focus between
// the buttons (a menu canvas, a pop-up card, a driving scene's pause or end panel). Outside
// every scope the keys keep their other uses (the driving HUD steers with the arrows).
//
// The scope drawn on top that holds a button a tap could press is the one the keys work in;
// see UiFocus for the rules.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class FocusScope : public Behaviour {
  PARKADE_COMPONENT(FocusScope)
 public:
  void OnEnable() override;
  void OnDisable() override;

  // The scopes that are active and enabled now, in no particular order.
  static const std::vector<Ref<FocusScope>>& Active();
};

}  // namespace parkade
