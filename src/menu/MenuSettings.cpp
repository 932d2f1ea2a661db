#include "menu/MenuSettings.h"

#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "menu/MenuManger.h"
#include "menu/MenuUi.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

namespace {
// The stored numbering (0 arrows, 1 wheel, 2 tilt) is not the vehicle package's order.
VehicleSettings::MobileController ControllerKind(int stored) {
  switch (stored) {
    case 1: return VehicleSettings::MobileController::SteeringWheel;
    case 2: return VehicleSettings::MobileController::Gyro;
    default: return VehicleSettings::MobileController::TouchButtons;
  }
}
}  // namespace

void MenuSettings::Control_fun(int value_) {
  if (value_ >= 0 && value_ <= 2) {
    VehicleSettings::set_mobileController(ControllerKind(value_));
    const Ref<GameObject>* choices[3] = {&Arrowbtn, &Steeringbtn, &Tiltbtn};
    for (int i = 0; i < 3; ++i) {
      MenuUi::SetChildActive(*choices[i], 0, i == value_);
      MenuUi::SetChildActive(*choices[i], 1, i == value_);
    }
  }
  SettingsStore::Current().SetInt(StoreKeys::ControlType, value_);
}

void MenuSettings::SoundVolme_fun(MenuManger& menu) {
  Slider* slider = menu.pages.MySlider.get();
  if (!slider) return;
  SliderValue = slider->value();
  if (SoundManager* sound = SoundManager::Instance.get()) sound->ChangeSfxVolume(SliderValue);
  SettingsStore::Current().SetFloat(StoreKeys::SliderValue, slider->value());
  slider->SetValueWithoutNotify(SliderValue);
}

void MenuSettings::MusicVolume_fun(MenuManger& menu) {
  Slider* slider = menu.pages.mucicSlider.get();
  if (!slider) return;
  musicSliderValue = slider->value();
  if (SoundManager* sound = SoundManager::Instance.get()) sound->ChangeBgVolume(musicSliderValue);
  SettingsStore::Current().SetFloat(StoreKeys::MusicValue, slider->value());
  slider->SetValueWithoutNotify(musicSliderValue);
}

}  // namespace parkade
