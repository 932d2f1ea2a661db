#pragma once
// VehicleSceneManager: which car the player drives. A VehicleController marked isPlayer
// registers itself when it is enabled; the last one enabled wins. The entry empties when
// that car is destroyed.
namespace parkade {

class VehicleController;

class VehicleSceneManager {
 public:
  static VehicleController* activePlayerVehicle();
  static void SetActivePlayerVehicle(VehicleController* vehicle);
};

}  // namespace parkade
