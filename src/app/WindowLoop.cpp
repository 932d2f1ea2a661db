// The windowed game loop: real frame times, until the window closes or Ctrl+C.
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/StartupTiming.h"
#include "menu/MenuManger.h"
#include "menu/StartUpPrivacy.h"
#include "platform/device/DeviceSystem.h"
#include "platform/device/FramePacer.h"
#include "platform/device/Window.h"
#include "platform/device/WebHost.h"
#include "platform/render/RenderSystem.h"

namespace parkade {

namespace {

// The privacy prompt of a first run is on screen and can be pressed: the start-up screen's
// or the menu's.
bool PrivacyPromptShown() {
  if (const StartUpPrivacy* early = StartUpPrivacy::Instance.get(); early && early->showing()) return true;
  const MenuManger* menu = MenuManger::Instance.get();
  const GameObject* panel = menu ? menu->pages.PrivacyPanel.get() : nullptr;
  return panel && panel->activeInHierarchy();
}

// After each presented frame until the prompt showed: the start-up stages for --timing.
void MarkStartup(bool& done) {
  if (done || !StartupTiming::enabled()) return;
  StartupTiming::Mark("first frame");
  if (PrivacyPromptShown()) {
    StartupTiming::Mark("privacy prompt");
    done = true;
  }
}

}  // namespace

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
  bool startupMarked = false;
  while (!device->quitRequested()) {
    engine.RunFrame(pacer.Tick());
    MarkStartup(startupMarked);
    pacer.Wait();
  }
  // Closing the window is the app going away: behaviours hear it as a pause (the menu marks
  // its intro for the next launch then), as on a phone sent to the background.
  engine.SetApplicationPaused(true);
  return 0;
}

}  // namespace parkade
