#pragma once
// HideButtons: the lock-out rules of one course-piece button. Tapping the button (its
// OnClicked_fun, bound beside the button's CustomManger.StateShape_fun) makes its button_ON
// buttons clickable and its button_OFF buttons not, so only pieces that fit can follow; when
// the button is switched off (the builder does that for a moment after a removal) its
// button_OFF buttons are released again.
//
// One more HideButtons sits on the object tagged "HideButtons", made last in the scene so
// that it is the Instance: its button_ON list is the set allowed right after the start piece.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class HideButtons : public Behaviour {
  PARKADE_COMPONENT(HideButtons)
 public:
  static inline Ref<HideButtons> Instance;  // the last one that woke; never cleared

  std::vector<Ref<GameObject>> button_OFF, button_ON;

  void Awake() override;
  void OnDisable() override;
  void OnClicked_fun();

  // Makes the button on `g` clickable or not (nothing for an object without one).
  static void SetClickable(GameObject* g, bool on);
};

}  // namespace parkade
