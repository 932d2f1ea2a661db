#pragma once
// MenuKeys: the keyboard's (and a controller's: B is Escape) way back through the menu.
// Escape or Backspace closes what is on top, as its own button would:
//
//   first   the top-most shown "Close" button (a pop-up's or a card's cross)
//   then    the first pressable of the pop-ups' own dismiss buttons (colour, skin and rim
//           pop-ups, the locked-car card, the reward and offer panels, the offline dialog)
//   last    the shared back button (TopBack_fun)
//
// Only shown, interactable buttons are pressed, so a key does just what a tap could.
#include "platform/scene/Behaviour.h"

namespace parkade {

class MenuKeys : public Behaviour {
  PARKADE_COMPONENT(MenuKeys)
 public:
  void Update() override;
  // One step back; false when nothing could be closed.
  static bool Back();
};

}  // namespace parkade
