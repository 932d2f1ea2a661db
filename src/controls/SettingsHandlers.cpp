/*
 * Applies a settings choice at once and writes it to the store in the same call. The caller passes
 * its own widgets and its own `remembered` field, and this class keeps no state. Null buttons and
 * an absent SoundManager are skipped, so the value is still stored; a null slider stops a volume
 * handler before anything changes.
 */
#include "controls/SettingsHandlers.h"

#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

namespace {

// The stored numbering (0 arrows, 1 wheel, 2 tilt) is not the vehicle package's order.
VehicleSettings::MobileController ControllerKind(int stored) {
  // ControlType passes only 0 to 2, so the default stands for 0, the arrows.
  switch (stored) {
    case 1: return VehicleSettings::MobileController::SteeringWheel;
    case 2: return VehicleSettings::MobileController::Gyro;
    default: return VehicleSettings::MobileController::TouchButtons;
  }
}

void Light(GameObject* button, bool on) {
  if (!button) return;
  // A button with fewer than two children is accepted; children after the second keep their state.
  for (int i = 0; i < 2; ++i)
    if (Transform* t = button->transform().GetChild(i)) t->gameObject().SetActive(on);
}

}  // namespace

void SettingsHandlers::ControlType(int value, GameObject* arrowBtn, GameObject* steeringBtn,
                                   GameObject* tiltBtn) {
  if (value >= 0 && value <= 2) {
    VehicleSettings::set_mobileController(ControllerKind(value));
    Light(arrowBtn, value == 0);
    Light(steeringBtn, value == 1);
    Light(tiltBtn, value == 2);
  }
  SettingsStore::Current().SetInt(StoreKeys::ControlType, value);
}

bool SettingsHandlers::EffectsVolume(Slider* slider, float& remembered) {
  if (!slider) return false;
  remembered = slider->value();
  if (SoundManager* sm = SoundManager::Instance.get()) sm->ChangeSfxVolume(remembered);
  SettingsStore::Current().SetFloat(StoreKeys::SliderValue, remembered);
  // Written back without notifying, so this does not raise another change event.
  slider->SetValueWithoutNotify(remembered);
  return true;
}

bool SettingsHandlers::MusicVolume(Slider* slider, float& remembered) {
  if (!slider) return false;
  remembered = slider->value();
  if (SoundManager* sm = SoundManager::Instance.get()) sm->ChangeBgVolume(remembered);
  SettingsStore::Current().SetFloat(StoreKeys::MusicValue, remembered);
  slider->SetValueWithoutNotify(remembered);
  return true;
}

}  // namespace parkade
