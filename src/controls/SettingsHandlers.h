#pragma once
// The settings steps every manager with a settings page shares (the menu and the three driving
// scenes): the control type with its lit choice buttons, and the two volume sliders. Each
// manager adds only what differs (its click sound, its own fields).
#include "platform/scene/GameObject.h"

namespace parkade {

class Slider;

class SettingsHandlers {
 public:
  // Control type 0 arrows, 1 steering wheel, 2 tilt: sets the vehicle's on-screen controller
  // and lights markers 0 and 1 of the chosen button only. Any other value is stored and
  // otherwise ignored.
  static void ControlType(int value, GameObject* arrowBtn, GameObject* steeringBtn, GameObject* tiltBtn);
  // Reads the slider into `remembered`, applies it to the effects / music source, stores it.
  // False when there is no slider.
  static bool EffectsVolume(Slider* slider, float& remembered);
  static bool MusicVolume(Slider* slider, float& remembered);
};

}  // namespace parkade
