#pragma once
// Autopilot: drives the running level's recorded solution through the real controls — the
// script drive for the pedals and the wheel, and the HUD's gear toggle for each change of
// direction. It waits while the car cannot be driven (the intro before the HUD shows, a lift
// or a slide carrying the car, a panel), and brakes once the path is done.
// The script driver's `autopilot on|off` and `teleport TARGET [DX DY DZ]` live here too.
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "parking/PathFollower.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class GameManger;
class VehicleController;

class Autopilot : public Behaviour {
  PARKADE_COMPONENT(Autopilot)
 public:
  static constexpr float kCarriedDistance = 0.5f;

  PathFollower::Settings settings;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  const PathFollower& follower() const { return follower_; }
  bool engaged() const { return engaged_; }

  // Turns the autopilot of the running parking level's car on or off; false (with a reason)
  // when there is no such car or level.
  static bool Switch(bool on, std::string* why);
  // Another driving scene's autopilot: asked when no parking level runs; nullopt when its
  // scene is not running either.
  using SceneSwitch = std::function<std::optional<bool>(bool on, std::string* why)>;
  static void AddSceneSwitch(SceneSwitch s);
  // Steering worked out for this car's own wheelbase and wheel angle.
  static void FitToCar(PathFollower::Settings& s, const VehicleController& car);
  static void RegisterScriptCommands();

 private:
  bool CanDrive(const GameManger& m) const;
  void Begin(const GameManger& m);

  PathFollower follower_;
  bool engaged_ = false;
  bool held_ = false;           // the car could not be driven at the last step
  glm::vec3 heldAt_{0.0f};      // where it was when that began
};

}  // namespace parkade
