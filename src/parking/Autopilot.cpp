/*
 * Drives the player's car along the level's recorded path. Each fixed step checks that the car can
 * be driven, plans the path on the first such step, then passes what FollowerCar senses through
 * the PathFollower and back to the controls. While the car cannot be driven, its place is
 * remembered, so that the follower can pick up the path again if it was moved. Switch adds or
 * enables the component on the running level's car, and the script commands call it.
 */
#include "parking/Autopilot.h"

#include <algorithm>
#include <string>

#include "parking/FollowerCar.h"
#include "parking/GameManger.h"
#include "parking/LevelSolution.h"
#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"

namespace parkade {

namespace {

// A manager that exists but is disabled or inactive counts as no running level.
GameManger* Running() {
  GameManger* m = GameManger::Instance.get();
  return m && m->isActiveAndEnabled() ? m : nullptr;
}

}  // namespace

void Autopilot::OnEnable() {
  // Clearing this makes the next drivable step call Begin, so switching on again plans afresh from
  // where the car then stands.
  engaged_ = false;
  held_ = false;
}

void Autopilot::OnDisable() {
  engaged_ = false;
  // Passes false, unlike the wait in FixedUpdate, which sends the same empty input with true.
  Input::SetScriptDrive({}, false);
}

// The car counts as drivable when the control panel is visible, its controller is active and its
// body is not kinematic.
bool Autopilot::CanDrive(const GameManger& m) const {
  if (!m.ControlPanel || !m.ControlPanel->activeInHierarchy()) return false;
  auto* drive = GetComponent<VehicleController>();
  auto* body = GetComponent<Rigidbody>();
  return drive && drive->isActiveAndEnabled() && body && !body->isKinematic();
}

// Without a recorded solution the follower gets an empty path, and the autopilot still counts as
// engaged.
void Autopilot::Begin(const GameManger& m) {
  std::vector<PathPoint> world;
  if (auto* solution = m.lvl ? m.lvl->GetComponent<LevelSolution>() : nullptr) {
    const Transform& level = m.lvl->transform();
    for (const PathPoint& p : solution->waypoints) {
      // Waypoints are flat points in the level's own space: pos.y is its z axis. Transforming them
      // lets the level be placed or turned anywhere in the world.
      const glm::vec3 w = level.TransformPoint({p.pos.x, 0.0f, p.pos.y});
      world.push_back({{w.x, w.z}, p.reverse, p.ride});
    }
  }
  // Must come before the follower is built, since that takes the settings with the car's own
  // measurements in them.
  if (auto* drive = GetComponent<VehicleController>()) FitToCar(settings, *drive);
  follower_ = PathFollower(settings);
  const glm::vec3 at = transform().position();
  follower_.SetPath(std::move(world), {at.x, at.z});
  engaged_ = true;
}

void Autopilot::FixedUpdate() {
  GameManger* m = Running();
  if (!m || !CanDrive(*m)) {
    // Taken at the first held step only, so the distance below covers the whole wait and not just
    // its last step.
    if (!held_) heldAt_ = transform().position();
    held_ = true;
    Input::SetScriptDrive({}, true);  // hands off the pedals while the car is carried or frozen
    return;
  }
  if (!engaged_) Begin(*m);
  // Carried somewhere while it could not be driven: a lift or a slide.
  const glm::vec3 at = transform().position();
  // A car that shifted 0.3 while held goes on as before; one moved by 3 makes the follower resume
  // from its new place.
  if (held_ && glm::length(at - heldAt_) > kCarriedDistance) follower_.Resume({at.x, at.z});
  held_ = false;
  auto* drive = GetComponent<VehicleController>();
  FollowerCar::Carry(follower_.Step(FollowerCar::Sense(*drive, *m)), *m);
}

void Autopilot::FitToCar(PathFollower::Settings& s, const VehicleController& car) {
  // One wheel gives no distance between axles, so the settings keep the values they had.
  if (car.desc.wheels.size() < 2) return;
  float front = -1e9f, rear = 1e9f;
  for (const WheelDesc& w : car.desc.wheels) {
    front = std::max(front, w.position.z);
    rear = std::min(rear, w.position.z);
  }
  // Wheels at z = 1.3 and z = -1.2 give a wheelbase of 2.5.
  s.wheelbase = front - rear;
  s.maxSteerDeg = car.desc.maxSteerAngle;
}

namespace {

std::vector<Autopilot::SceneSwitch>& SceneSwitches() {
  // Built on first use, so a switch can be added at any time, even during static initialisation.
  static std::vector<Autopilot::SceneSwitch> all;
  return all;
}

}  // namespace

void Autopilot::AddSceneSwitch(SceneSwitch s) { SceneSwitches().push_back(std::move(s)); }

bool Autopilot::Switch(bool on, std::string* why) {
  GameManger* m = Running();
  // The other scenes are asked in the order they were added, and the first real answer, true or
  // false, is final.
  if (!m)
    for (const SceneSwitch& other : SceneSwitches())
      if (std::optional<bool> done = other(on, why)) return *done;
  GameObject* car = m ? m->Player.get() : nullptr;
  if (!car) {
    if (why) *why = "there is no parking level running";
    return false;
  }
  auto* pilot = car->GetComponent<Autopilot>();
  if (on) {
    // Checked only when switching on; switching off works without a solution, and succeeds even if
    // the car has no autopilot.
    if (!m->lvl || !m->lvl->GetComponent<LevelSolution>()) {
      if (why) *why = "this level records no solution";
      return false;
    }
    if (!pilot) pilot = car->AddComponent<Autopilot>();
    pilot->set_enabled(true);
  } else if (pilot) {
    // The component stays on the car, disabled, and is used again at the next switch-on.
    pilot->set_enabled(false);
  }
  return true;
}

void Autopilot::RegisterScriptCommands() {
  static constexpr float kMaxOffset = 1000.0f;  // m from the target
  // The static's initialiser runs once, so calling this function again does not register the
  // commands twice.
  static const bool once = [] {
    ScriptCommands::AddCommand("autopilot", "autopilot on|off", [](ScriptContext&, const ScriptArgs& a) {
      ScriptCommands::NeedArgs(a, 1, 1, "autopilot");
      if (a[0] != "on" && a[0] != "off") throw ScriptError("autopilot takes on or off, not \"" + a[0] + "\"");
      std::string why;
      if (!Switch(a[0] == "on", &why)) throw ScriptError(why);
    });
    ScriptCommands::AddCommand(
        "teleport", "teleport TARGET [DX DY DZ]", [](ScriptContext&, const ScriptArgs& a) {
          // The target alone or with all three offsets; a partial offset is refused.
          if (a.size() != 1 && a.size() != 4) throw ScriptError("usage: teleport TARGET [DX DY DZ]");
          glm::vec3 offset(0.0f);
          if (a.size() == 4)
            offset = {ScriptCommands::ParseFloat(a[1], "dx", -kMaxOffset, kMaxOffset),
                      ScriptCommands::ParseFloat(a[2], "dy", -kMaxOffset, kMaxOffset),
                      ScriptCommands::ParseFloat(a[3], "dz", -kMaxOffset, kMaxOffset)};
          GameObject* target = ScriptCommands::Resolve(a[0]);
          if (!target) throw ScriptError("no object \"" + a[0] + "\"");
          VehicleController* car = VehicleSceneManager::activePlayerVehicle();
          if (!car) throw ScriptError("there is no player car");
          const Transform& t = target->transform();
          Transform& c = car->transform();
          // Detached first, keeping its world pose, so a parent that is carrying the car does not
          // go on moving it after the jump.
          c.SetParent(nullptr, true);
          c.set_rotation(t.rotation());
          // The offset is in the target's own axes: for a target turned 90° about y, (0, 0, 5)
          // lands 5 along world x.
          c.set_position(t.position() + t.rotation() * offset);
          if (Rigidbody* body = car->rigidbody()) {
            // Otherwise the car would keep its old speed and spin at the new place.
            body->set_velocity(glm::vec3(0.0f));
            body->set_angularVelocity(glm::vec3(0.0f));
          }
        });
    return true;
  }();
  (void)once;
}

}  // namespace parkade
