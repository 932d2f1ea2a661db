#include "app/App.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "app/StartupTiming.h"
#include "content/StartUpScene.h"
#include "core/SceneOrder.h"
#include "menu/MenuArt.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/ui/UiAtlas.h"
#include "platform/device/Input.h"
#include "platform/render/RenderSettings.h"
#include "core/StoreKeys.h"
#include "platform/device/Input.h"
#include "platform/device/WebHost.h"
#include "platform/store/DataDirLock.h"

namespace parkade {

namespace {

void WriteHandOff(SettingsStore& store, const CommandLine& cl) {
  store.SetInt(StoreKeys::ModeID, *cl.mode);
  store.SetInt(StoreKeys::levelID, cl.level.value_or(1) - 1);
  store.SetInt(StoreKeys::CarON, cl.car.value_or(1) - 1);
  store.SetInt(StoreKeys::LoadScene, SceneOrder::kGamePlay);
  // The menu's first run sets both volumes to full; a player who starts a level straight away
  // should hear it too.
  for (const char* volume : {StoreKeys::SliderValue, StoreKeys::MusicValue})
    if (!store.HasKey(volume)) store.SetFloat(volume, 1.0f);
}

int RunScript(GameSession& session, const CommandLine& cl) {
  ScriptDriver driver(session.engine(), static_cast<float>(cl.fps), std::cout);
  if (cl.script.empty() || cl.script == "-") return driver.Run(std::cin, "<stdin>");
  std::error_code ec;
  if (std::filesystem::is_directory(cl.script, ec)) {
    std::cerr << "parkade: script \"" << cl.script << "\" is a folder, not a file\n";
    return 2;
  }
  std::ifstream in(cl.script);
  if (!in) {
    std::cerr << "parkade: cannot open script \"" << cl.script << "\"\n";
    return 2;
  }
  return driver.Run(in, cl.script);
}

}  // namespace

// The pictures and sounds the first screens need are painted and synthesised by code; in a
// window that work runs on worker threads while the store opens and the GL driver starts.
void PrepareContent() {
  UiAtlas::PrepareFonts();
  SoundLibrary::PrepareAll();
  StartUpScene::PrepareBackgrounds();
  MenuArt::PrepareAll();
  TextureLibrary::PrepareAll();
}

int RunWindowed(GameSession& session, const CommandLine& cl);

int RunApp(int argc, char** argv) {
  const CommandLine cl = ParseCommandLine(argc, argv);
  if (!cl.error.empty()) {
    std::cerr << "parkade: " << cl.error << "\n" << CommandLineHelp();
    return 2;
  }
  if (cl.help) {
    std::cout << CommandLineHelp();
    return 0;
  }
  StartupTiming::Enable(cl.timing);
  StartupTiming::Mark("main");
  if (!cl.headless) PrepareContent();
  SessionOptions options;
  options.dataDir = cl.dataDir.empty() ? SettingsStore::DefaultDataDir() : cl.dataDir;
  options.headless = cl.headless;
  options.seed = cl.seed;
  options.width = cl.width;
  options.height = cl.height;
  options.fullscreen = cl.fullscreen;
  RenderSettings::Current().renderScale = cl.renderScale;
  RenderSettings::Current().autoRenderScale = cl.autoRenderScale;
  std::string lockError;
  std::unique_ptr<DataDirLock> lock = DataDirLock::Acquire(options.dataDir, &lockError);
  if (!lock) {
    std::cerr << "parkade: " << lockError << "\n";
    return 2;
  }
  // In a browser page the windowed game outlives this call (the page runs its frames), so
  // its session lives as long as the page.
  auto owned = std::make_unique<GameSession>(options);
  GameSession& session = *owned;
  StartupTiming::Mark("services");
  // A headless screen of another shape, to look at the layouts at 4:3 and narrower.
  if (cl.headless && cl.sizeGiven) Input::SetScreenSize({cl.width, cl.height});
  if (cl.mode) WriteHandOff(session.store(), cl);
  session.Boot(cl.mode ? SceneOrder::kGamePlay : SceneOrder::kStartUp);
  StartupTiming::Mark("boot");
  if (cl.headless) return RunScript(session, cl);
  if (WebHost::Active()) {
    owned.release();
    lock.release();
  }
  return RunWindowed(session, cl);
}

}  // namespace parkade
