// Adds this service's script commands to a session: `traffic count|density N|off|on` and
// `light TARGET` (the lamp lit on the traffic light nearest a target).
#include <limits>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"
#include "platform/traffic/TrafficSystem.h"

namespace parkade {

namespace {

constexpr const char* kTrafficUsage = "traffic count | traffic density N | traffic off|on";
constexpr const char* kLightUsage = "light TARGET";

// Looks the system up on each call, so the commands can be registered before any traffic exists;
// without it the script gets an error instead of a null pointer.
TrafficSystem& Running() {
  TrafficSystem* t = TrafficSystem::Instance.get();
  if (!t) throw ScriptError("there is no road traffic in this scene");
  return *t;
}

std::string TrafficQuery(ScriptContext&, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "traffic");
  if (a[0] == "count") return std::to_string(Running().count());
  if (a[0] == "density") return std::to_string(Running().targetCount);
  if (a[0] == "on") return Running().trafficOn ? "true" : "false";
  throw ScriptError(std::string("traffic reads count, density or on, not \"") + a[0] + "\"");
}

void TrafficCommand(ScriptContext& ctx, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 2, "traffic");
  TrafficSystem& t = Running();
  // NeedArgs lets one or two words through, so each branch also checks the number it takes;
  // "density" without a number ends in the usage error.
  if (a[0] == "count" && a.size() == 1) {
    ctx.out() << t.count() << "\n";
  } else if (a[0] == "density" && a.size() == 2) {
    const int n = ScriptCommands::ParseInt(a[1], "density");
    // Both ends are allowed, so 0 is a valid density.
    if (n < 0 || n > 400) throw ScriptError("density must be 0 to 400 cars");
    t.SetDensity(n);
  } else if ((a[0] == "off" || a[0] == "on") && a.size() == 1) {
    t.SetOn(a[0] == "on");
  } else {
    throw ScriptError(std::string("usage: ") + kTrafficUsage);
  }
}

std::string LightQuery(ScriptContext&, const ScriptArgs& a) {
  ScriptCommands::NeedArgs(a, 1, 1, "light");
  // The target is resolved before the traffic is looked up, so an unknown name is reported first.
  GameObject* target = ScriptCommands::Resolve(a[0]);
  if (!target) throw ScriptError("no object \"" + a[0] + "\"");
  const TrafficSystem& t = Running();
  const LaneGraph& g = t.network->graph();
  const glm::vec3 p = target->transform().position();
  int best = -1;
  float bestDist = std::numeric_limits<float>::max();
  for (const Approach& ap : g.approaches()) {
    // Unsignalled approaches read green all the time and have no light to report, so they must not
    // win as nearest.
    if (g.intersections()[ap.node].control != NodeControl::Signal) continue;
    // Distance is measured on the ground to the light's position; the target's height is ignored.
    const float d = glm::distance(ap.light, glm::vec2(p.x, p.z));
    // The strict comparison keeps the earlier approach on a tie. If best stays -1, no approach had
    // a signal.
    if (d < bestDist) bestDist = d, best = ap.id;
  }
  if (best < 0) throw ScriptError("the city has no traffic lights");
  return SignalName(t.network->Light(best).signal);
}

}  // namespace

void InstallTraffic(Engine& /*engine*/, const PlatformOptions& /*options*/) {
  // The static's initialiser runs once per process, so later calls to InstallTraffic do not
  // register the commands again. The lambda returns a value only to give the static something to
  // hold.
  static const bool commands = [] {
    ScriptCommands::AddCommand("traffic", kTrafficUsage, TrafficCommand);
    ScriptCommands::AddQuery("traffic", kTrafficUsage, TrafficQuery);
    ScriptCommands::AddQuery("light", kLightUsage, LightQuery);
    return true;
  }();
  (void)commands;
}

}  // namespace parkade
