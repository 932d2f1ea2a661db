/*
 * Stateless glue between the path follower and a real car: Sense gathers the car's pose, speed and
 * gear, and Carry turns the resulting command into a gear press and script input.
 */
#include "parking/FollowerCar.h"

#include "controls/DrivingSceneManager.h"
#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

void PressGear(DrivingSceneManager& m) {
  Button* b = m.GearUPBtn ? m.GearUPBtn->GetComponent<Button>() : nullptr;
  // Without a pressable button the handler is called directly, so the gear change still happens.
  if (b && b->IsInteractable()) b->Click();
  else m.GearUpDown_fun();
}

}  // namespace

FollowerSense FollowerCar::Sense(const VehicleController& car, const DrivingSceneManager& m) {
  FollowerSense sense;
  sense.position = car.transform().position();
  sense.forward = car.transform().forward();
  sense.speedKmh = car.speedKmh();
  sense.reverseGear = m.isGear;
  return sense;
}

void FollowerCar::Carry(const FollowerCommand& cmd, DrivingSceneManager& m) {
  if (cmd.shiftGear) PressGear(m);
  Input::SetScriptDrive(cmd.drive, true);
}

}  // namespace parkade
