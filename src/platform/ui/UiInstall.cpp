// Adds this service's engine systems and script commands to a session.
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/ui/UiScriptCommands.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

void InstallUi(Engine& engine, const PlatformOptions& /*options*/) {
  static const bool commands = [] {
    RegisterUiScriptCommands();
    return true;
  }();
  (void)commands;
  engine.AddSystem(std::make_unique<UiSystem>());
}

}  // namespace parkade
