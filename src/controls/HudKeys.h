#pragma once
// HudKeys: keyboard shortcuts for a driving scene. A key presses the on-screen button bound to
// the same operation of the scene's manager, so it does exactly what the button does and only
// while that button could be pressed (shown and interactable):
//
//   key     operations tried in order                      (first pressable button wins)
//   R       GearUpDown_fun                                 drive / reverse
//   Escape  Pause_fun, BackSetting_fun, Resume_fun,        pause; back out of settings; resume;
//           DismissPanel.Dismiss, Home_fun                 "Not now" on the rating card; home
//                                                          from an end panel (the custom
//                                                          course's builder: home as well)
//   (and Backspace, a phone's back button; a controller's B is Escape)
//   C       CamereaChange_fun                              chase / car-mounted view
//   Q / E   LeftInd_fun / RightInd_fun                     indicators
//   Return  EngineON_OFF_fun, SeatBelt_fun                 the city's start: the engine, then
//                                                          the belt (each button goes once
//                                                          pressed); not while a panel is up
//   (the window losing focus)  Pause_fun                   pause
//
// Enter and the arrows work the panels through the UI's focus (UiFocus), which starts on each
// panel's main button:
//
//   panel                 focus starts on
//   pause                 Resume
//   settings              the first control (the effects volume)
//   completion            Next, or Restart where there is no next level (the custom course)
//   fail                  Restart (never a video or a free skip by accident)
//   rating card           Not now
//
// HudKeys sits on the manager's object, so it also works while the drive's HUD is not shown
// (the custom course's builder).
#include <string>

#include "platform/scene/Behaviour.h"

namespace parkade {

class HudKeys : public Behaviour {
  PARKADE_COMPONENT(HudKeys)
 public:
  std::string manager;  // the manager's class name, e.g. "GameManger"

  // Makes the manager's pause, settings, end and rating panels focus scopes, the focus
  // starting on each one's main button.
  void Start() override;
  void Update() override;
  // Clicks the first active, interactable button bound to `operation` ("Class.Op");
  // false when there is none.
  static bool Press(const std::string& operation);
};

}  // namespace parkade
