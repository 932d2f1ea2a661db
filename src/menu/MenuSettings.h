#pragma once
// MenuSettings: the settings page's handlers — the control type and the two volume sliders,
// stored so that every driving scene starts with them.
//
//   Control_fun(v)   v = 0 arrows, 1 steering wheel, 2 tilt: that choice's two markers shown,
//                    the other choices' hidden; "ControlType" = v. Any other v is stored and
//                    changes nothing else.
//   SoundVolme_fun   the effects slider's value goes to the audio manager and "SliderValue"
//   MusicVolume_fun  the music slider's value goes to the audio manager and "MusicValue"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class MenuManger;

class MenuSettings {
 public:
  Ref<GameObject> Arrowbtn, Steeringbtn, Tiltbtn;  // each with two marker children
  float SliderValue = 0.0f;
  float musicSliderValue = 0.0f;

  void Control_fun(int value_);
  void SoundVolme_fun(MenuManger& menu);
  void MusicVolume_fun(MenuManger& menu);
};

}  // namespace parkade
