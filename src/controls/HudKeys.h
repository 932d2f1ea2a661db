#pragma once
// HudKeys: keyboard shortcuts for a driving scene. A key presses the on-screen button bound to
// the same operation of the scene's manager, so it does exactly what the button does and only
// while that button could be pressed (shown and interactable):
//
//   key     operations tried in order                      (first pressable button wins)
//   R       GearUpDown_fun                                 drive / reverse
//   Escape  Pause_fun, BackSetting_fun, Resume_fun         pause; back out of settings; resume
//   (and Backspace, a phone's back button; a controller's B is Escape)
//   C       CamereaChange_fun                              chase / car-mounted view
//   Q / E   LeftInd_fun / RightInd_fun                     indicators
//   Return  Next_fun                                       next level from an end panel
//   (the window losing focus)  Pause_fun                   pause
#include <string>

#include "platform/scene/Behaviour.h"

namespace parkade {

class HudKeys : public Behaviour {
  PARKADE_COMPONENT(HudKeys)
 public:
  std::string manager;  // the manager's class name, e.g. "GameManger"

  void Update() override;
  // Clicks the first active, interactable button bound to `operation` ("Class.Op");
  // false when there is none.
  static bool Press(const std::string& operation);
};

}  // namespace parkade
