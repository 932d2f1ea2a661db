/*
 * Pushes the active car backwards each frame while the pedal is held in reverse, until a low
 * enough speed reading sets oneTime.
 */
#include "controls/RaceTweak.h"

#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/DriveButtonControl.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade {

void RaceTweak::Update() {
  VehicleController* car = VehicleSceneManager::activePlayerVehicle();
  if (!btn || !btn->pressed() || !car || car->direction() != -1 || oneTime) return;
  if (car->speedKmh() > kSpeedKmh) {
    if (auto* body = car->GetComponent<Rigidbody>()) body->AddAcceleration(car->transform().forward() * -kPush);
  } else {
    // Latched so that a car gaining speed in reverse is not pushed again.
    oneTime = true;
  }
}

}  // namespace parkade
