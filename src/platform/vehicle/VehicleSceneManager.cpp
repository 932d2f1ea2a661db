/*
 * Keeps the player's car in one Ref shared by both functions; setting it replaces the previous
 * entry, and readers must expect null.
 */
#include "platform/vehicle/VehicleSceneManager.h"

#include "platform/scene/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {
Ref<VehicleController>& Active() {
  static Ref<VehicleController> active;
  return active;
}
}  // namespace

VehicleController* VehicleSceneManager::activePlayerVehicle() { return Active().get(); }
void VehicleSceneManager::SetActivePlayerVehicle(VehicleController* vehicle) { Active() = vehicle; }

}  // namespace parkade
