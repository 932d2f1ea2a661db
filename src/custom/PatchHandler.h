#pragma once
// PatchHandler: on each placed course piece, the buttons its own piece button locked out.
// When the piece is created it takes the button_OFF list of the button that asked for it
// (the event system's selected control); Call_fun locks those buttons again, which the
// builder does when a removal makes this piece the last one.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class PatchHandler : public Behaviour {
  PARKADE_COMPONENT(PatchHandler)
 public:
  std::vector<Ref<GameObject>> buttons;

  void Awake() override;
  void Call_fun();
};

}  // namespace parkade
