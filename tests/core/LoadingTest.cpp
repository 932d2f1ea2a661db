// Loading screens and the driving scenes' reload routine: which scene loads, the bar and its
// truncated percentage, the alternating backgrounds, and the slower refresh after 0.9.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/HomeAction.h"
#include "core/LoadingDisplay.h"
#include "core/SceneReloader.h"
#include "core/StoreKeys.h"
#include "core/loadingScreen.h"
#include "CoreTestSupport.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "core/SceneOrder.h"

namespace parkade::test {
namespace {

struct PercentCase {
  float fill;
  const char* text;
};

TEST(LoadingDisplayTest, ThePercentageIsTheBarsFillTruncatedNeverRoundedUp) {
  // The 0.29 row depends on float arithmetic. 0.29f is really about 0.28999999, so 100 times it
  // worked out in double would truncate to 28, while the float product rounds to 29 first.
  const PercentCase cases[] = {{0.0f, "0 %"},    {0.456f, "45 %"}, {0.999f, "99 %"},
                               {0.29f, "29 %"},  {0.009f, "0 %"},  {1.0f, "100 %"}};
  for (const PercentCase& c : cases) {
    SCOPED_TRACE(c.fill);
    EXPECT_EQ(LoadingDisplay::PercentText(c.fill), c.text);
  }
}

// A test host for the reload routine, standing in for a driving manager.
class ReloadHost : public Behaviour {
  PARKADE_COMPONENT(ReloadHost)
 public:
  // A test fills `desc` and the overlay's sprites after the scene has loaded and before it calls
  // Reload(). The reload replaces this object, so they must be set again on the next host.
  ReloadDesc desc;
  LoadingOverlay overlay;
  // The tests read the background and the stored choice right after this call, before another
  // frame, so the routine has to do that part as soon as it is started.
  void Reload() {
    overlay.LoadingBg->SetActive(true);
    StartCoroutine(SceneReloader::ReloadScene(desc, overlay));
  }
};

// Scenes: 0 start-up (a loading screen that runs at once), 1 menu (a loading panel, off),
// 2..4 driving scenes of `steps` build steps, each with a reload host and its overlay.
class Loading : public ::testing::Test {
 protected:
  void SetUp() override {
    store = SettingsStore::OpenInMemory();
    SettingsStore::SetCurrent(store.get());
    auto& sm = engine.sceneManager();
    SceneOrder::Install(sm);
    sm.SetBuilder(0, [](SceneBuild& b) { b.Step([](Scene&) { Screen("Loading", true); }); });
    sm.SetBuilder(1, [](SceneBuild& b) { b.Step([](Scene&) { Screen("LoadingPanel", false); }); });
    // The builder goes through `this` and reads `steps` when the scene is loaded, so a test may
    // change `steps` after SetUp as long as it does so before the load.
    for (int i = 2; i <= 4; ++i) sm.SetBuilder(i, [this](SceneBuild& b) { Driving(b); });
  }
  void TearDown() override { SettingsStore::SetCurrent(nullptr); }

  static loadingScreen* Screen(const char* name, bool active) {
    GameObject* root = GameObject::Create(name);
    auto* bar = GameObject::Create("Bar", root)->AddComponent<Image>();
    bar->fillMethod = Image::FillMethod::Horizontal;
    bar->fillAmount = 0.0f;
    auto* screen = root->AddComponent<loadingScreen>();
    screen->LoadingBar = bar;
    screen->LoadingPercentage = GameObject::Create("Percent", root)->AddComponent<Text>();
    // Half a second, or 30 frames of kFrame. The start-up test relies on this value when it checks
    // that nothing is pending after 0.45 s.
    screen->LoadingTime = 0.5f;
    root->SetActive(active);
    return screen;
  }

  // The first step builds all the objects and the other steps - 1 are empty. They only make the
  // load longer, so that its progress can be watched.
  void Driving(SceneBuild& b) {
    b.Step([](Scene& s) {
      GameObject* bg = s.Create("LoadingBg");
      GameObject::Create("Title", bg);
      GameObject::Create("Background", bg)->AddComponent<Image>();
      auto* bar = GameObject::Create("Bar", bg)->AddComponent<Image>();
      auto* host = s.Create("Manager")->AddComponent<ReloadHost>();
      host->overlay = {bg, bar, GameObject::Create("Percent", bg)->AddComponent<Text>(), {}};
      bg->SetActive(false);
    });
    for (int i = 1; i < steps; ++i) b.Step([](Scene&) {});
  }

  // Gives null both when there is no background object and when it has no sprite. The city rows
  // rely on the second case, as the image starts without one.
  SpriteRef BackgroundShown() {
    GameObject* bg = engine.activeScene().FindPath("LoadingBg/Background");
    return bg ? bg->GetComponent<Image>()->sprite : nullptr;
  }
  // Looks the host up anew because each reload puts another object in its place. A driving scene
  // must be active, since the result of Find is used unchecked.
  ReloadHost* Host() { return GameObject::Find("Manager")->GetComponent<ReloadHost>(); }
  int ActiveIndex() { return engine.activeScene().buildIndex(); }
  // Gives up quietly after maxFrames, so callers check ActiveIndex() afterwards. It returns at
  // once if the scene is already active; 120 frames are 2 s.
  void RunUntilScene(int index, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames && ActiveIndex() != index; ++i) engine.RunFrame(kFrame);
  }

  std::unique_ptr<SettingsStore> store;
  Engine engine;
  int steps = 4;
};

struct StartUpCase {
  bool stored;
  int loadScene;
};

TEST_F(Loading, TheStartUpScreenWaitsItsLoadingTimeThenAlwaysLoadsTheMenu) {
  // The stored values 0, 2 and 4 would each lead somewhere other than the menu if the start-up
  // screen used them. `loadScene` is ignored in the row where nothing is stored.
  const StartUpCase cases[] = {{false, 0}, {true, 0}, {true, 2}, {true, 4}};
  for (const StartUpCase& c : cases) {
    SCOPED_TRACE("LoadScene " + (c.stored ? std::to_string(c.loadScene) : std::string("absent")));
    if (c.stored)
      store->SetInt(StoreKeys::LoadScene, c.loadScene);
    else
      store->DeleteKey(StoreKeys::LoadScene);
    engine.LoadSceneNow(0);
    // The clock is not reset between cases, so the wait is measured from the moment this screen
    // was loaded.
    const double shown = Time::time();
    while (Time::time() < shown + 0.45) engine.RunFrame(kFrame);
    EXPECT_FALSE(engine.sceneManager().hasPending()) << "no load before LoadingTime";
    RunUntilScene(1, 120);
    EXPECT_EQ(ActiveIndex(), 1);
  }
}

struct MenuCase {
  bool stored;
  int loadScene;
  int expected;
};

TEST_F(Loading, ElsewhereTheScreenLoadsTheStoredSceneAndAnAbsentOneMeansTheStartUpScene) {
  const MenuCase cases[] = {{true, 2, 2}, {true, 3, 3}, {true, 4, 4}, {false, 0, 0}};
  for (const MenuCase& c : cases) {
    SCOPED_TRACE("LoadScene " + (c.stored ? std::to_string(c.loadScene) : std::string("absent")));
    store->DeleteKey(StoreKeys::LoadScene);
    engine.LoadSceneNow(1);
    engine.RunFrame(kFrame);
    // Stored only after the menu has loaded and run a frame with the panel off, so the screen has
    // to read the key when it is shown and not when it is built.
    if (c.stored) store->SetInt(StoreKeys::LoadScene, c.loadScene);
    GameObject* panel = engine.activeScene().FindPath("LoadingPanel");
    panel->SetActive(true);
    EXPECT_EQ(panel->GetComponent<loadingScreen>()->sceneToLoad(), c.expected);
    // For the absent key this stops on the first frame with scene 0 active, before that scene's
    // own 0.5 s wait takes it on to the menu.
    RunUntilScene(c.expected, 120);
    EXPECT_EQ(ActiveIndex(), c.expected);
  }
  // The start-up scene, reached that way, goes on to the menu.
  RunUntilScene(1, 120);
  EXPECT_EQ(ActiveIndex(), 1);
}

TEST_F(Loading, TheBarAndPercentageFollowTheLoadFrameByFrame) {
  steps = 40;
  engine.LoadSceneNow(1);
  store->SetInt(StoreKeys::LoadScene, 2);
  GameObject* panel = engine.activeScene().FindPath("LoadingPanel");
  panel->SetActive(true);
  auto* screen = panel->GetComponent<loadingScreen>();
  std::vector<float> fills;
  while (ActiveIndex() != 2 && fills.size() < 400) {
    engine.RunFrame(kFrame);
    // The bar and text went away with the menu scene, so the loop must leave before it reads them
    // through `screen`.
    if (ActiveIndex() == 2) break;
    if (!engine.sceneManager().hasPending()) continue;  // still in its LoadingTime
    const float fill = screen->LoadingBar->fillAmount;
    // Repeated values are dropped, so the strict comparison at the end fails only if the bar moves
    // back. Of the 40 build steps at least 30 have to show as separate fills.
    if (fills.empty() || fill != fills.back()) fills.push_back(fill);
    EXPECT_EQ(screen->LoadingPercentage->text, LoadingDisplay::PercentText(fill));
  }
  EXPECT_EQ(ActiveIndex(), 2);
  EXPECT_GE(fills.size(), 30u) << "the bar moves with every build step";
  for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GT(fills[i], fills[i - 1]);
}

struct BackgroundCase {
  const char* name;
  const ReloadDesc& desc;
  int scene;
  int storedBefore;
  int shown;  // sprite index shown during the reload, -1: none set
  int storedAfter;
};

TEST_F(Loading, ReloadsAlternateTheBackgroundAndTheCityOnlyFlipsTheStoredChoice) {
  const SpriteRef sprites[2] = {std::make_shared<Sprite>(Sprite{"Loading A", nullptr}),
                                std::make_shared<Sprite>(Sprite{"Loading B", nullptr})};
  // From 0 the first sprite is shown and 1 is stored; from 1 it is the second sprite and 0. A
  // stored 7 behaves like 1, so a value out of range still picks a valid sprite.
  const BackgroundCase cases[] = {
      {"parking from 0", SceneReloader::GamePlay(), 2, 0, 0, 1},
      {"parking from 1", SceneReloader::GamePlay(), 2, 1, 1, 0},
      {"parking from 7", SceneReloader::GamePlay(), 2, 7, 1, 0},
      {"custom from 0", SceneReloader::CustomScene(), 3, 0, 0, 1},
      {"custom from 1", SceneReloader::CustomScene(), 3, 1, 1, 0},
      {"city from 0", SceneReloader::CityMode(), 4, 0, -1, 1},
      {"city from 1", SceneReloader::CityMode(), 4, 1, -1, 0},
  };
  for (const BackgroundCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine.LoadSceneNow(c.scene);
    store->SetInt(StoreKeys::Loading, c.storedBefore);
    ReloadHost* host = Host();
    host->desc = c.desc;
    host->overlay.LoadingSprite = {sprites[0], sprites[1]};
    host->Reload();
    // No frame has run since Reload(), so the sprite and the flipped choice must be in place
    // before the first wait of the routine.
    EXPECT_EQ(BackgroundShown(), c.shown < 0 ? nullptr : sprites[c.shown]);
    EXPECT_EQ(store->GetInt(StoreKeys::Loading), c.storedAfter);
    EXPECT_TRUE(engine.sceneManager().hasPending()) << "the reload is under way";
    const GameObject* old = &host->gameObject();
    // The build index is the same before and after a reload, so the change is seen by the
    // manager's identity. `old` is only compared and not dereferenced once its scene is gone.
    for (int i = 0; i < 20 && GameObject::Find("Manager") == old; ++i) engine.RunFrame(kFrame);
    EXPECT_NE(GameObject::Find("Manager"), old) << "the scene was reloaded by name";
    EXPECT_EQ(ActiveIndex(), c.scene);
  }
}

TEST_F(Loading, TwoParkingReloadsInARowShowTheTwoBackgroundsInTurn) {
  const SpriteRef sprites[2] = {std::make_shared<Sprite>(Sprite{"Loading A", nullptr}),
                                std::make_shared<Sprite>(Sprite{"Loading B", nullptr})};
  engine.LoadSceneNow(2);
  store->SetInt(StoreKeys::Loading, 0);
  std::vector<SpriteRef> shown;
  // Starting from a stored 0, the three reloads show A, B and A, each leaving the opposite choice
  // for the next.
  for (int reload = 0; reload < 3; ++reload) {
    ReloadHost* host = Host();
    host->desc = SceneReloader::GamePlay();
    host->overlay.LoadingSprite = {sprites[0], sprites[1]};
    host->Reload();
    shown.push_back(BackgroundShown());
    const GameObject* old = &host->gameObject();
    for (int i = 0; i < 20 && GameObject::Find("Manager") == old; ++i) engine.RunFrame(kFrame);
  }
  EXPECT_EQ(shown, (std::vector<SpriteRef>{sprites[0], sprites[1], sprites[0]}));
}

TEST_F(Loading, OnceTheBarReachesNinetyPercentItIsRefreshedOnlyEveryTwoSeconds) {
  // The last 50 steps take 50 frames of 0.1 s, or 5 s. That leaves room for refreshes 2.1 s and
  // 4.2 s after the bar reaches 0.9, the two intervals the test needs.
  steps = 500;  // one step a frame: 0.9 after 450 frames
  engine.LoadSceneNow(2);
  ReloadHost* host = Host();
  host->desc = SceneReloader::GamePlay();
  Image* bar = host->overlay.LoadingBar.get();
  const GameObject* old = &host->gameObject();
  host->Reload();
  constexpr float dt = 0.1f;
  struct Change {
    double at;
    float fill;
  };
  std::vector<Change> changes;
  float last = bar->fillAmount;
  for (int i = 0; i < 2000 && GameObject::Find("Manager") == old; ++i) {
    engine.RunFrame(dt);
    // `bar` belongs to the old scene, so it may be read only while the old manager is still there.
    if (GameObject::Find("Manager") != old) break;
    if (bar->fillAmount != last) changes.push_back({Time::time(), last = bar->fillAmount});
  }
  ASSERT_FALSE(changes.empty());
  // Index of the first change at or above 0.9. Changes up to and including it come one frame
  // apart, and those after it follow the slow interval.
  std::size_t firstSlow = 0;
  while (firstSlow < changes.size() && changes[firstSlow].fill < 0.9f) ++firstSlow;
  ASSERT_LT(firstSlow + 2, changes.size()) << "at least two refreshes after 0.9";
  for (std::size_t i = 1; i <= firstSlow; ++i)
    EXPECT_NEAR(changes[i].at - changes[i - 1].at, dt, 1e-4) << "every frame below 0.9";
  for (std::size_t i = firstSlow + 1; i < changes.size(); ++i) {
    EXPECT_NEAR(changes[i].at - changes[i - 1].at, 2.0 + dt, 1e-4) << "2 s, then one more frame";
  }
  EXPECT_EQ(ActiveIndex(), 2);
}

// What the menu sees when it wakes after the home action.
class MenuWakeProbe : public Behaviour {
  PARKADE_COMPONENT(MenuWakeProbe)
 public:
  // Static, because the probe is created inside a scene builder and the test keeps no pointer to
  // it. The value -1 shows that Awake has not run.
  static inline int speedMeter = -1;
  static inline float timeScale = -1.0f;
  void Awake() override {
    speedMeter = SettingsStore::Current().GetInt(StoreKeys::SpeedMeter);
    timeScale = Time::timeScale();
  }
};

TEST_F(Loading, HomeFromAPausedDrivingSceneLoadsTheMenuAtOnceInNormalTime) {
  engine.sceneManager().SetBuilder(1, [](SceneBuild& b) {
    b.Step([](Scene& s) { s.Create("Probe")->AddComponent<MenuWakeProbe>(); });
  });
  engine.LoadSceneNow(2);
  // With the key gone, the 2 seen by the probe can only have been written by the home action.
  store->DeleteKey(StoreKeys::SpeedMeter);  // a driving scene deletes it when it starts
  Time::set_timeScale(0.0f);                 // the pause panel
  HomeAction::Go();
  EXPECT_EQ(ActiveIndex(), 2) << "replaced at the end of the frame";
  engine.RunFrame(kFrame);
  EXPECT_EQ(ActiveIndex(), 1) << "no loading screen, no waiting for build steps";
  // The probe reads in Awake, so the key and the normal time scale must both be set before the
  // menu's objects wake, and not merely by the end of the frame.
  EXPECT_EQ(MenuWakeProbe::speedMeter, 2);
  EXPECT_EQ(MenuWakeProbe::timeScale, 1.0f);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace parkade::test
