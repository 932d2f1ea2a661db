#pragma once
// A whole headless game booted straight into "GamePlay" with the hand-off keys the menu would
// have stored, plus small helpers to reach the manager, the car and the scene's objects and
// to touch things the way the physics reports a contact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "parking/GameManger.h"
#include "parking/PlayerController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Below.h"
#include "support/DrivingFixture.h"

namespace parkade::test {

inline constexpr float kFrame = 1.0f / 60.0f;

// The twenty hand-made levels under tests/content/fixtures stand in for the shipped ones while
// it lives: tests that rely on where a level's things stand keep their level when the shipped
// levels are made again.
class FixtureLevels {
 public:
  static std::string Dir() { return std::string(PARKADE_SOURCE_DIR) + "/tests/content/fixtures"; }
  FixtureLevels() { setenv("PARKADE_ASSETS_DIR", Dir().c_str(), 1); }
  ~FixtureLevels() { unsetenv("PARKADE_ASSETS_DIR"); }
  FixtureLevels(const FixtureLevels&) = delete;
  FixtureLevels& operator=(const FixtureLevels&) = delete;
};

struct HandOff {
  int mode = 0;
  int levelIndex = 0;
  int car = 0;
};

class GamePlayFixture : public DrivingFixture<GameManger> {
 protected:
  GamePlayFixture() : DrivingFixture(kFrame) {}

  // Boots "GamePlay"; `before` may write more keys first.
  void Boot(HandOff h = {}, const std::function<void(SettingsStore&)>& before = {}) {
    SettingsStore& st = NewSession().store();
    st.SetInt(StoreKeys::ModeID, h.mode);
    st.SetInt(StoreKeys::levelID, h.levelIndex);
    st.SetInt(StoreKeys::CarON, h.car);
    st.SetInt(StoreKeys::LoadScene, 2);
    if (before) before(st);
    session_->Boot(2);
    if (AudioSystem* audio = AudioSystem::Current()) audio->ClearRecordedPlays();
  }

  // Until the intro camera has landed and the HUD shows.
  bool Land() { return RunUntil([&] { return Hud() && Hud()->activeInHierarchy(); }); }

  GameObject* Hud() { return GameManger::Instance ? M().ControlPanel.get() : nullptr; }
  static GameObject* Find(const std::string& path) { return GameObject::Find(path); }
  GameObject* InLevel(const std::string& name) { return Below(*M().lvl, name); }
  static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<no text>"; }

  // The car's body starts touching `other`, read by the manager as it reads each step's
  // contacts.
  void Touch(GameObject& other) {
    Collide(other);
    M().LateFixedUpdate();
  }
  void Enter(GameObject& trigger) {
    Rules().OnTriggerEnter(*trigger.GetComponent<Collider>());
    M().LateFixedUpdate();
  }
  // A solid object with `tag`, far from the level.
  GameObject* Obstacle(const std::string& tag, const std::string& name = "Probe") {
    return Tagged(tag, name, {500.0f, 0.0f, 500.0f});
  }

  std::vector<std::string> Sounds() const {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->RecordedPlays() : std::vector<std::string>{};
  }
  static int Count(const std::vector<std::string>& v, const std::string& what) {
    int n = 0;
    for (const auto& s : v) n += s == what;
    return n;
  }
};

}  // namespace parkade::test
