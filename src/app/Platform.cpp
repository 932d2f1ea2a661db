// The platform services a session runs with. Headless sessions get the null renderer and
// the recording audio backend; windowed ones the real device.
#include "app/GameSession.h"
#include "app/ScriptDriver.h"

namespace parkade {

void InstallPlatform(Engine& /*engine*/, const SessionOptions& /*options*/) {
  static const bool commands = [] {
    RegisterEngineScriptCommands();
    return true;
  }();
  (void)commands;
}

}  // namespace parkade
