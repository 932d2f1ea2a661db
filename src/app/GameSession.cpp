/*
 * Builds one running game in a fixed order, steps it frame by frame and takes it down again. The
 * store, random seed and input state are ready before the engine exists, and platform systems are
 * installed before the content.
 */
#include "app/GameSession.h"

#include <cmath>

#include "app/ScriptDriver.h"
#include "app/StoreCheckpoint.h"
#include "content/GameContent.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Input.h"
#include "platform/scene/Random.h"

namespace parkade {

GameSession::GameSession(const SessionOptions& options) : options_(options) {
  store_ = options.dataDir.empty() ? SettingsStore::OpenInMemory() : SettingsStore::Open(options.dataDir);
  SettingsStore::SetCurrent(store_.get());
  AnalyticsService::SetDataDir(options.dataDir);
  Random::Seed(options.seed);
  Input::Reset();
  engine_ = std::make_unique<Engine>();
  InstallPlatform(*engine_, options_);
  engine_->AddSystem(std::make_unique<StoreCheckpoint>());
  InstallContent(*engine_);
}

GameSession::~GameSession() {
  // The engine goes first, while the store is still current, because systems such as
  // StoreCheckpoint reach it through SettingsStore::Current().
  engine_.reset();
  SettingsStore::SetCurrent(nullptr);
}

void GameSession::Boot(int buildIndex) { engine_->LoadSceneNow(buildIndex); }

void GameSession::RunFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame(dt);
}

void GameSession::RunSeconds(double seconds, float dt) {
  RunFrames(static_cast<int>(std::lround(seconds / dt)), dt);
}

}  // namespace parkade
