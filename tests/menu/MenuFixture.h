#pragma once
// A headless session booted into the menu with a store prepared beforehand: the keys set,
// then the start-up scene (or the menu itself) run until "MainMenu" has started. The store
// lives in a fresh data folder of its own, so Restart() is a second app start on it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "menu/MenuManger.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDispatch.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"

namespace parkade::test {

class MenuTest : public ::testing::Test {
 protected:
  using Prepare = std::function<void(SettingsStore&)>;

  MenuTest() {
    dataDir_ = std::filesystem::temp_directory_path() /
               ("parkade-menu-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dataDir_);
  }
  ~MenuTest() override {
    session.reset();
    std::filesystem::remove_all(dataDir_);
  }

  // Boots build index `boot` (0: the start-up scene, as a player starts the game) after
  // `prepare` has set the store, and runs until the menu has started.
  void Boot(const Prepare& prepare = {}, int boot = 0) {
    session.reset();
    session = std::make_unique<GameSession>(SessionOptions{.dataDir = dataDir_});
    if (prepare) prepare(session->store());
    session->Boot(boot);
    RunUntilMenu();
  }
  // The app closed and started again on the same data folder.
  void Restart(const Prepare& prepare = {}) { Boot(prepare); }

  void RunUntilMenu() {
    for (int i = 0; i < 600 && !MenuRunning(); ++i) session->RunFrames(1);
    ASSERT_TRUE(MenuRunning()) << "the menu never started";
    session->RunFrames(2);
  }
  bool MenuRunning() const {
    return session && SceneManager::GetActiveScene().name() == "MainMenu" && MenuManger::Instance &&
           MenuManger::Instance->gameObject().scene() == &SceneManager::GetActiveScene();
  }

  MenuManger& menu() const { return *MenuManger::Instance; }
  SettingsStore& store() const { return session->store(); }
  void Frames(int n) const { session->RunFrames(n); }
  void Seconds(double s) const { session->RunSeconds(s); }
  int Int(const std::string& key) const { return store().GetInt(key); }

 public:
  // An object of the menu scene by path from a root, active or not.
  static GameObject* Find(const std::string& path) { return SceneManager::GetActiveScene().FindPath(path); }
  static bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

 protected:

  // A press and release at the control's centre, through the UI's event handling (so it
  // becomes the selected object, as a player's tap does).
  // Unless `mayMiss`, the press must reach the control itself (not something covering it).
  void Tap(const Ref<GameObject>& g, bool mayMiss = false) const {
    ASSERT_TRUE(g) << "nothing to tap";
    UiSystem* ui = UiSystem::Find();
    ASSERT_TRUE(ui);
    const UiLayout& layout = ui->LayoutNow();
    const glm::vec2 at = g->GetComponent<RectTransform>()->windowCenter();
    if (!mayMiss) {
      GameObject* hit = layout.Raycast(at);
      ASSERT_TRUE(hit) << "nothing takes presses at the centre of " << g->name();
      ASSERT_EQ(PointerDispatch::PressTarget(hit), g.get()) << g->name() << " is covered by " << hit->name();
    }
    Input::SetPointer(at, true);
    Frames(1);
    Input::SetPointer(at, false);
    Frames(1);
  }
 public:
  static bool ButtonOn(const Ref<GameObject>& g) {
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->enabled();
  }
  static bool ButtonLive(const Ref<GameObject>& g) {
    auto* b = g ? g->GetComponent<Button>() : nullptr;
    return b && b->enabled() && b->interactable;
  }
  // The sounds played so far, by kind name, in order.
  static std::vector<std::string> Sounds() {
    AudioSystem* audio = AudioSystem::Current();
    return audio ? audio->RecordedPlays() : std::vector<std::string>{};
  }
  static bool Played(const std::string& what) {
    for (const std::string& s : Sounds())
      if (s == what) return true;
    return false;
  }
  // The prompt accepted and the engine-start intro out of the way, as after a first start.
  void AcceptAndSkipIntro() const {
    menu().Accept_fun();
    menu().pages.speedMeter->SetActive(false);
  }
  // A store that has been through the privacy prompt, so the first-run block leaves it alone.
  static void Accepted(SettingsStore& s) { s.SetString("PRIVACY", "Yes"); }

 protected:
  std::unique_ptr<GameSession> session;

 private:
  std::filesystem::path dataDir_;
  static inline int counter_ = 0;
};

}  // namespace parkade::test
