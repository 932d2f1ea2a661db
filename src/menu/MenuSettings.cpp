/*
 * Hands each choice on the settings page to SettingsHandlers: the control type goes with its three
 * button objects, each volume with its slider component and this object's float for it.
 */
#include "menu/MenuSettings.h"

#include "controls/SettingsHandlers.h"
#include "menu/MenuManger.h"
#include "platform/ui/Slider.h"

namespace parkade {

void MenuSettings::Control_fun(int value_) {
  SettingsHandlers::ControlType(value_, Arrowbtn.get(), Steeringbtn.get(), Tiltbtn.get());
}

void MenuSettings::SoundVolme_fun(MenuManger& menu) {
  SettingsHandlers::EffectsVolume(menu.pages.MySlider.get(), SliderValue);
}

void MenuSettings::MusicVolume_fun(MenuManger& menu) {
  SettingsHandlers::MusicVolume(menu.pages.mucicSlider.get(), musicSliderValue);
}

}  // namespace parkade
