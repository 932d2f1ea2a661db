// Adds this service's engine systems and script commands to a session: `drive` and `car`.
#include <cmath>
#include <sstream>
#include <string>

#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade {

namespace {

constexpr const char* kDriveUsage = "drive THROTTLE STEER [BRAKE] | drive off";
constexpr const char* kCarUsage = "car speed|gear|x|y|z|yaw|kinematic";

// The stream's default precision keeps six significant digits, so 12.345678 prints as 12.3457 and
// a script should not compare for more.
std::string Number(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// THROTTLE -1..1 (below 0 it presses the brake pedal), STEER -1..1, BRAKE 0..1; held until
// the next `drive`. `drive off` gives the controls back to the devices.
void Drive(ScriptContext&, const ScriptArgs& a) {
  // Has to come before NeedArgs, which wants two or three arguments and would refuse the single
  // word.
  if (a.size() == 1 && a[0] == "off") {
    Input::SetScriptDrive({}, false);
    return;
  }
  ScriptCommands::NeedArgs(a, 2, 3, "drive");
  const float throttle = ScriptCommands::ParseFloat(a[0], "throttle");
  const float steer = ScriptCommands::ParseFloat(a[1], "steer");
  const float brake = a.size() == 3 ? ScriptCommands::ParseFloat(a[2], "brake") : 0.0f;
  // Comparisons with NaN are false, so this check relies on ParseFloat having refused numbers that
  // are not finite.
  if (std::abs(throttle) > 1.0f || std::abs(steer) > 1.0f || brake < 0.0f || brake > 1.0f)
    throw ScriptError("throttle and steer must be within -1..1 and brake within 0..1");
  DriveInput in;
  in.throttle = std::max(throttle, 0.0f);
  // The stronger of the two braking requests wins: throttle -0.6 with brake 0.2 gives gas 0 and
  // brake 0.6. A positive throttle is negative here and never beats a brake of at least 0.
  in.brake = std::max(brake, -throttle);
  in.steer = steer;
  Input::SetScriptDrive(in, true);
}

std::string Car(ScriptContext&, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "car");
  VehicleController* car = VehicleSceneManager::activePlayerVehicle();
  if (!car) throw ScriptError("there is no player car");
  const Transform& t = car->transform();
  const std::string& what = a[0];
  if (what == "speed") return Number(car->speedKmh());
  if (what == "gear") return std::to_string(car->currentGear());
  if (what == "x") return Number(t.position().x);
  if (what == "y") return Number(t.position().y);
  if (what == "z") return Number(t.position().z);
  if (what == "yaw") return Number(t.eulerAngles().y);
  if (what == "kinematic") {
    const Rigidbody* rb = car->rigidbody();
    // A car without a Rigidbody reads false rather than raising an error.
    return rb && rb->isKinematic() ? "true" : "false";
  }
  throw ScriptError(std::string("car reads ") + kCarUsage + ", not \"" + what + "\"");
}

}  // namespace

void InstallVehicle(Engine& /*engine*/, const PlatformOptions& /*options*/) {
  // The static's initialiser runs once per process, so a second session does not register the same
  // names again.
  static const bool commands = [] {
    ScriptCommands::AddCommand("drive", kDriveUsage, Drive);
    ScriptCommands::AddQuery("car", kCarUsage, Car);
    return true;
  }();
  (void)commands;
  // Unlike the registration, this runs on every install: the settings are process-wide and would
  // otherwise carry over from an earlier session.
  VehicleSettings::Reset();
  Input::SetScriptDrive({}, false);
}

}  // namespace parkade
