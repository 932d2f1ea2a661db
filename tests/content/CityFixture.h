#pragma once
// A whole headless game booted straight into "CityMode" on a small level of our own (a
// straight street with two gates and the finish), with the hand-off keys the menu would have
// stored, and helpers to reach the manager, the car and to touch things as the physics does.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "city/CityManger.h"
#include "content/city/CityLevelBuilder.h"
#include "content/city/CityLevelLibrary.h"
#include "core/StoreKeys.h"
#include "parking/PlayerController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/vehicle/VehicleController.h"
#include "support/DrivingFixture.h"

namespace parkade::test {

inline constexpr float kCityFrame = 1.0f / 60.0f;

class CityFixture : public DrivingFixture<CityManger> {
 protected:
  CityFixture() : DrivingFixture(kCityFrame) {}

  // A straight street north from the origin: gates at 40 and 80 m, the finish at 120 m.
  static CityLevelDesc StraightStreet() {
    CityLevelDesc d;
    d.text = "Drive to the end of the street";
    d.start = {{0.0f, 0.0f}, 0.0f};
    d.checkpoints = {{{0.0f, 40.0f}, 0.0f}, {{0.0f, 80.0f}, 0.0f}};
    d.finish = {{0.0f, 120.0f}, 0.0f};
    d.route = {{0.0f, 0.0f}, {0.0f, 120.0f}};
    return d;
  }

  void TearDown() override {
    session_.reset();
    CityLevelLibrary::RegisterAll();  // the game's own levels back under their paths
  }

  // Boots "CityMode" on level `index` (our street); `before` may write more keys first.
  void Boot(int index = 0, int cityMode = 0, const std::function<void(SettingsStore&)>& before = {}) {
    NewSession();
    // After the session: its content registers the game's own levels.
    Resources::Register(CityLevelLibrary::kPathPrefix + std::to_string(index),
                        [](GameObject& root) { CityLevelBuilder::Build(StraightStreet(), root); });
    SettingsStore& st = session_->store();
    st.SetInt(StoreKeys::ModeID, StoreKeys::kCityMode);
    st.SetInt(StoreKeys::levelID, index);
    st.SetInt(StoreKeys::CarON, 0);
    st.SetInt(StoreKeys::CityMode, cityMode);
    st.SetInt(StoreKeys::LoadScene, 4);
    st.SetInt(StoreKeys::TotalCoins, 1000);
    st.SetInt(StoreKeys::PRIVACY, 1);  // not a first run: the menu keeps the progress
    if (before) before(st);
    session_->Boot(4);
    Frames(10);  // past the 0.1 s before the HUD shows
  }

  int Coins() { return Store().GetInt(StoreKeys::TotalCoins); }
  static bool Active(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }
  static bool ChildOn(const Ref<GameObject>& g, int i) {
    Transform* c = g ? g->transform().GetChild(i) : nullptr;
    return c && c->gameObject().activeSelf();
  }

  // The car's body starts touching `other`, then one frame.
  void Touch(GameObject& other) {
    Collide(other);
    Frames(1);
  }
  // ... and stops touching it.
  void LetGo(GameObject& other) {
    Collide(other, false);
    Frames(1);
  }
  GameObject* Thing(const std::string& tag, const std::string& name = "Probe") {
    return Tagged(tag, name, {500.0f, 0.0f, 500.0f});
  }
  GameObject* Finish() { return M().lvl->transform().Find("Complete") ? &M().lvl->transform().Find("Complete")->gameObject() : nullptr; }
};

}  // namespace parkade::test
