#pragma once
// GameSession: one running game — the store, the engine with its platform services and the
// game's content. The executable, the script driver and the test fixtures all boot through it.
#include <filesystem>
#include <memory>

#include "platform/scene/Engine.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

struct SessionOptions {
  std::filesystem::path dataDir;  // empty: the store lives in memory only
  bool headless = true;
  unsigned seed = 20261223u;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

class GameSession {
 public:
  explicit GameSession(const SessionOptions& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  Engine& engine() { return *engine_; }
  SettingsStore& store() { return *store_; }
  const SessionOptions& options() const { return options_; }

  // Opens a scene by build index at once, as the app does at launch (0: the start-up scene).
  void Boot(int buildIndex = 0);
  void RunFrames(int frames, float dt = 1.0f / 60.0f);
  void RunSeconds(double seconds, float dt = 1.0f / 60.0f);

 private:
  SessionOptions options_;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Engine> engine_;
};

// Adds the platform services (device, renderer, physics, audio...) for this session.
void InstallPlatform(Engine& engine, const SessionOptions& options);

}  // namespace parkade
