#pragma once
// Folds the store's journal back into its file at scene loads, a quiet moment, so the
// checkpoint never lands on a driving frame.
#include "platform/scene/EngineSystem.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

class StoreCheckpoint : public EngineSystem {
 public:
  void SceneLoaded(Scene&) override { SettingsStore::Current().Checkpoint(); }
};

}  // namespace parkade
