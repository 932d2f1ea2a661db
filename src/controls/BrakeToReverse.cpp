/*
 * Each frame, times how long the brake is held on a standing car and, once it is long enough,
 * presses the gear button through HudKeys.
 */
#include "controls/BrakeToReverse.h"

#include "controls/DrivingSceneManager.h"
#include "controls/HudKeys.h"
#include "platform/scene/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

void BrakeToReverse::Update() {
  DrivingSceneManager* m = DrivingSceneManager::Running();
  VehicleController* car = m ? m->gearCar() : nullptr;
  if (!car) return;
  const bool braking = car->brakeInput() > 0.5f && car->gasInput() == 0.0f;
  if (car->currentGear() != lastGear_) {
    lastGear_ = car->currentGear();
    held_ = 0.0f;
    // A gear change made with the brake down needs a release first, so one hold cannot flip twice.
    waitRelease_ = braking;
  }
  if (!braking) {
    held_ = 0.0f;
    waitRelease_ = false;
    return;
  }
  if (waitRelease_ || car->speedKmh() >= kStandingKmh) {
    held_ = 0.0f;
    return;
  }
  held_ += Time::deltaTime();
  if (held_ < kHoldSeconds) return;
  held_ = 0.0f;
  waitRelease_ = true;
  HudKeys::Press(manager + ".GearUpDown_fun");
}

}  // namespace parkade
