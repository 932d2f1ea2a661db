/*
 * Polls the chosen controller type every frame and shows only the matching object, so a change in
 * settings takes effect without a signal.
 */
#include "controls/SteeringControls.h"

#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

void SteeringControls::Update() {
  const auto kind = VehicleSettings::mobileController();
  const auto show = [](const Ref<GameObject>& g, bool on) {
    // Calls SetActive only when the state differs, not every frame.
    if (g && g->activeSelf() != on) g->SetActive(on);
  };
  show(arrows, kind == VehicleSettings::MobileController::TouchButtons);
  show(wheel, kind == VehicleSettings::MobileController::SteeringWheel);
  show(tilt, kind == VehicleSettings::MobileController::Gyro);
}

}  // namespace parkade
