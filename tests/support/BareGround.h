#pragma once
// The bare world the car tests drive on, with no scene built: a headless engine with physics
// and vehicles, an in-memory store made current, the car templates registered and a flat
// ground of `size` metres each way with its top at y = 0.
#include <memory>

#include "content/CarTemplates.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/store/SettingsStore.h"

namespace parkade::test {

inline void SetUpBareGround(Engine& engine, std::unique_ptr<SettingsStore>& store, float size) {
  store = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store.get());
  PlatformOptions headless;
  InstallPhysics(engine, headless);
  InstallVehicle(engine, headless);
  CarTemplates::RegisterAll();
  auto* ground = GameObject::Create("Ground")->AddComponent<BoxCollider>();
  ground->set_size({size, 1, size});
  ground->set_center({0, -0.5f, 0});
}

}  // namespace parkade::test
