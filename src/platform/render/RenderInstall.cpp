// Adds this service's engine systems and script commands to a session.
#include <memory>
#include <stdexcept>

#include "platform/device/DeviceSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/ScriptCommands.h"

namespace parkade {

namespace {

// The command finds the renderer when it runs, not when it is registered, so one registration
// serves whichever session is current.
void RegisterScreenshotCommand() {
  ScriptCommands::AddCommand("screenshot", "screenshot FILE", [](ScriptContext&, const ScriptArgs& a) {
    ScriptCommands::NeedArgs(a, 1, 1, "screenshot");
    auto* rs = Engine::Current().GetSystem<RenderSystem>();
    if (!rs) throw ScriptError("this session has no renderer");
    try {
      rs->Screenshot(a[0]);
    } catch (const std::runtime_error& e) {
      // Rethrown as a script error that names the file.
      throw ScriptError(std::string("screenshot ") + a[0] + ": " + e.what());
    }
  });
}

}  // namespace

void InstallRender(Engine& engine, const PlatformOptions& options) {
  // The static's initialiser runs once per process, so installing into a second engine does not
  // add the command again.
  static const bool commands = [] {
    RegisterScreenshotCommand();
    return true;
  }();
  (void)commands;
  // Stays null in a headless session or without a DeviceSystem, which must therefore be added
  // before this call; the RenderSystem is added either way.
  std::shared_ptr<Window> window;
  if (!options.headless)
    if (auto* device = engine.GetSystem<DeviceSystem>()) window = device->window();
  engine.AddSystem(std::make_unique<RenderSystem>(window));
}

}  // namespace parkade
