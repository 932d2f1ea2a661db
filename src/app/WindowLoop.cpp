// The windowed game loop: real frame times, until the window closes or Ctrl+C.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "platform/device/DeviceSystem.h"
#include "platform/device/FramePacer.h"
#include "platform/device/Window.h"
#include "platform/device/WebHost.h"
#include "platform/render/RenderSystem.h"

namespace parkade {

int RunWindowed(GameSession& session, const CommandLine& cl) {
  Engine& engine = session.engine();
  auto* device = engine.GetSystem<DeviceSystem>();
  if (!device || !device->window()) {
    std::cerr << "parkade: cannot open the game window: "
              << (device ? device->windowError() : std::string("no device service")) << "\n"
              << "parkade: to play without a window, run with --headless --script FILE\n";
    return 1;
  }
  auto* render = engine.GetSystem<RenderSystem>();
  if (render && !render->error().empty()) {
    std::cerr << "parkade: cannot draw the game: " << render->error() << "\n";
    return 1;
  }
  if (WebHost::Active()) {
    // The browser calls each frame at its display rate; the page never closes the game.
    static FramePacer pacer(cl.fps, true);
    WebHost::RunFrameLoop([&engine] {
      engine.RunFrame(pacer.Tick());
      WebHost::PersistChanges();
    });
  }
  FramePacer pacer(cl.fps, device->window()->vsync());
  while (!device->quitRequested()) {
    engine.RunFrame(pacer.Tick());
    pacer.Wait();
  }
  // Closing the window is the app going away: behaviours hear it as a pause (the menu marks
  // its intro for the next launch then), as on a phone sent to the background.
  engine.SetApplicationPaused(true);
  return 0;
}

}  // namespace parkade
