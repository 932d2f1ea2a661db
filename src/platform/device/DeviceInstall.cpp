// Adds this service's engine systems and script commands to a session.
#include <memory>

#include "platform/device/Device.h"
#include "platform/device/DeviceSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

// `net offline` forces the network unreachable; `net online` lifts the force. Headless
// sessions count as reachable unless forced, so a script reads the same on every machine.
void RegisterNetCommands() {
  ScriptCommands::AddCommand("net", "net online|offline", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "net");
    if (a[0] == "offline") Device::SetForcedOffline(true);
    else if (a[0] == "online") Device::SetForcedOffline(false);
    else throw ScriptError("net takes online or offline, not \"" + a[0] + "\"");
  });
  ScriptCommands::AddQuery("net", "net", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "net");
    return std::string(Device::IsOnline() ? "online" : "offline");
  });
  // The last address the game asked the browser to open ("" when none).
  ScriptCommands::AddQuery("url", "url", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 0, 0, "url");
    const auto& urls = Device::openedUrls();
    return urls.empty() ? std::string() : urls.back();
  });
}

}  // namespace

void InstallDevice(Engine& engine, const PlatformOptions& options) {
  static const bool commands = [] {
    RegisterNetCommands();
    return true;
  }();
  (void)commands;
  engine.AddSystem(std::make_unique<DeviceSystem>(engine, options));
}

}  // namespace parkade
