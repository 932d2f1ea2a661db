// The platform services a session runs with. Headless sessions get the null renderer and
// the recording audio backend; windowed ones the real device.
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/scene/PlatformOptions.h"

namespace parkade {

void InstallPlatform(Engine& engine, const SessionOptions& options) {
  static const bool commands = [] {
    RegisterEngineScriptCommands();
    return true;
  }();
  (void)commands;
  PlatformOptions p;
  p.headless = options.headless;
  p.width = options.width;
  p.height = options.height;
  p.fullscreen = options.fullscreen;
  // Device first: it feeds input at the start of each frame. Physics before vehicle; UI
  // before the renderer, which draws what the UI laid out.
  InstallDevice(engine, p);
  InstallPhysics(engine, p);
  InstallVehicle(engine, p);
  InstallAnimation(engine, p);
  InstallAudio(engine, p);
  InstallAds(engine, p);
  InstallAnalytics(engine, p);
  InstallCalendar(engine, p);
  InstallTraffic(engine, p);
  InstallUi(engine, p);
  InstallRender(engine, p);
}

}  // namespace parkade
