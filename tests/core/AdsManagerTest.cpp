// The persistent ad service: one instance, the reward table by name, the link to the menu
// renewed after the menu reloads, the offline dialog, and the network events it listens to.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AdsManager.h"
#include "core/CoreOperations.h"
#include "core/StoreKeys.h"
#include "core/Utilities.h"
#include "CoreTestSupport.h"
#include "TestManagers.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSystem.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/SettingsStore.h"
#include "core/SceneOrder.h"

namespace parkade::test {
namespace {

using Log = std::vector<std::string>;

// Build index 0 brings the ad service; 1 a menu, 2 a parking scene and 4 a city scene, each
// with its manager (named after the scene's load count, so a reload is a new id).
class AdsFixture : public ::testing::Test {
 protected:
  // The store is made current and the network is reset before scene 0 loads, so the ad service
  // created there starts on this test's own store and settings and not on what an earlier test
  // left.
  void SetUp() override {
    store = SettingsStore::OpenInMemory();
    SettingsStore::SetCurrent(store.get());
    Device::BeginSession(true);
    AdServiceSettings settings = ServiceSettings();
    settings.pacing = AdPacing::Off();
    AdNetwork::Agent().Reset(settings);
    engine.AddSystem(std::make_unique<AdSystem>());
    RegisterCoreOperations();
    RegisterTestManagers();
    // The log is reached through a free function and is not a member of the fixture, so it is
    // emptied here; the tests compare it whole, and an old entry would fail them.
    PaidLog().clear();
    auto& sm = engine.sceneManager();
    SceneOrder::Install(sm);
    sm.SetBuilder(0, [](SceneBuild& b) { b.Step([](Scene& s) { s.Create("Ads")->AddComponent<AdsManager>(); }); });
    sm.SetBuilder(1, Manager<MenuManger>("menu"));
    sm.SetBuilder(2, Manager<GameManger>("parking"));
    sm.SetBuilder(4, Manager<CityManger>("city"));
    engine.LoadSceneNow(0);
    AdNetwork::Agent().SetFill(true);
  }
  // Called from SetUp, when the object is fully built, so a derived fixture's override is the one
  // used; a call from the base constructor would not reach it.
  virtual AdServiceSettings ServiceSettings() const { return AdServiceSettings::Headless(); }

  // Both settings are static and outlive the fixture. The offline flag is cleared here as well
  // because a failed ASSERT can leave a test before its own reset, and the current store is
  // dropped before the member that owns it is destroyed.
  void TearDown() override {
    Device::SetForcedOffline(false);
    SettingsStore::SetCurrent(nullptr);
  }

  template <class M>
  SceneBuilder Manager(std::string name) {
    // The returned builder keeps `this` and runs again on each load of its scene, so it must not
    // be used after the fixture is gone.
    return [this, name](SceneBuild& b) {
      b.Step([this, name](Scene& s) {
        GameObject* root = s.Create(name + " manager");
        auto* m = root->AddComponent<M>();
        // One counter serves the three kinds of scene: loading 1, 2 and 1 again gives menu1,
        // parking2 and menu3. Scene 0 does not touch it.
        m->id = name + std::to_string(++loads);
        GameObject* dialog = GameObject::Create("InternetDialog", root);
        dialog->SetActive(false);
        m->ads.InternetDialog = dialog;
      });
    };
  }

  // The extra frame gives the new scene its first update before the test presses a button or reads
  // the store.
  void Load(int index) {
    engine.LoadSceneNow(index);
    engine.RunFrame(kFrame);
  }
  // The player presses a rewarded button of `kind` on the manager of the running scene.
  void Press(const char* managerClass, int kind) {
    // The manager is looked up by class name at each press, so after a scene change the press goes
    // to the running scene's object and no pointer is kept between loads.
    Component* m = Operations::FindTarget(managerClass);
    ASSERT_NE(m, nullptr) << managerClass;
    ASSERT_TRUE(Operations::Call(*m, std::string(managerClass) + ".ShowRewarded", {kind}));
  }
  // Watches the open video to its end and lets the reward event arrive.
  void WatchThrough() {
    // Ending the video does not pay by itself. The reward comes as an event during later frames,
    // so PaidLog() is to be read after this helper returns. A failed ASSERT here leaves the helper
    // only, and the calling test goes on.
    ASSERT_TRUE(AdNetwork::Agent().WatchRewardedToEnd()) << "no rewarded video is open";
    engine.RunFrame(kFrame);
    engine.RunFrame(kFrame);
  }
  int Stored(const char* key) const { return store->GetInt(key); }

  // Declared before the engine and therefore destroyed after it, since members go in reverse
  // order.
  std::unique_ptr<SettingsStore> store;
  Engine engine;
  int loads = 0;
};

// One row of the reward table. `manager` has to be the class that the builder of `scene` creates,
// or Press finds no target; `paid` lists the operations in the order they must be called.
struct KindCase {
  int kind;
  int scene;
  const char* manager;
  Log paid;
};

TEST_F(AdsFixture, EachRewardKindPaysItsRowOfTheTableOnTheRunningScenesManager) {
  // Kinds 0 and 10 lie just outside the paying range 1 to 9: they are still stored and still open
  // a video, but nothing may be paid for them.
  const KindCase cases[] = {
      {1, 1, "MenuManger", {"unlockColor", "HideColorPopUP_fun"}},
      {2, 1, "MenuManger", {"unlockSkin", "HideSkinsPopUp_fun"}},
      {3, 1, "MenuManger", {"unlockRims", "HideRimsPopUp_fun"}},
      {4, 1, "MenuManger", {"Coin_fun2"}},
      {5, 1, "MenuManger", {"SpecialOfferCarUnlock_fun"}},
      {6, 2, "GameManger", {"Coin_fun2"}},
      {7, 2, "GameManger", {"SkipLevel_fun"}},
      {8, 2, "GameManger", {"Coin_fun2"}},  // kind 8 pays exactly as kind 6
      {9, 4, "CityManger", {"SkipLevel_fun"}},
      {0, 1, "MenuManger", {}},
      {10, 2, "GameManger", {}},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    Load(c.scene);
    PaidLog().clear();
    Press(c.manager, c.kind);
    // Checked before the video is watched: the kind is written at the press, and the payment goes
    // by this stored value.
    EXPECT_EQ(Stored(StoreKeys::RewardedAd), c.kind);
    WatchThrough();
    Log expected;
    const std::string who = c.scene == 1 ? "menu" : c.scene == 2 ? "parking" : "city";
    // `loads` still holds the number of the scene just loaded, one per row. The fourth row
    // therefore expects menu4.Coin_fun2 and the sixth parking6.Coin_fun2. The prefix in `who` must
    // match the names given in SetUp.
    for (const std::string& op : c.paid) expected.push_back(who + std::to_string(loads) + "." + op);
    EXPECT_EQ(PaidLog(), expected);
    EXPECT_EQ(Stored(StoreKeys::RewardedAd), c.kind) << "the stored kind is not cleared";
  }
}

TEST_F(AdsFixture, TheLastKindRequestedBeforeARewardArrivesIsTheOnePaid) {
  Load(1);
  Press("MenuManger", 4);  // +1000 coins asked for, the video opens
  ASSERT_TRUE(AdNetwork::Agent().rewardedOpen());
  // This press overwrites the stored 4 with 1 while the first video is still open, so the reward
  // of that video is paid as a colour and no Coin_fun2 appears in the log.
  Press("MenuManger", 1);  // a colour asked for before the first reward arrives
  WatchThrough();
  engine.RunFrame(kFrame);
  Press("MenuManger", 1);
  WatchThrough();
  EXPECT_EQ(PaidLog(), (Log{"menu1.unlockColor", "menu1.HideColorPopUP_fun", "menu1.unlockColor",
                            "menu1.HideColorPopUP_fun"}));
}

TEST_F(AdsFixture, AfterTheMenuReloadsAMenuRewardPaysTheNewMenuManager) {
  Load(1);  // menu1: the ad service links it
  Press("MenuManger", 1);
  WatchThrough();
  Load(2);  // a parking level, then home again: menu3
  Load(1);
  engine.RunFrame(kFrame);
  PaidLog().clear();
  Press("MenuManger", 1);
  WatchThrough();
  EXPECT_EQ(PaidLog(), (Log{"menu3.unlockColor", "menu3.HideColorPopUP_fun"}));
  // Compares the object itself and not just its id: the link has to point at the manager running
  // now, as menu1 went away with its scene.
  EXPECT_EQ(AdsManager::Instance->linkedMenuManager(), Operations::FindTarget("MenuManger"));
}

TEST_F(AdsFixture, ARewardForASceneThatIsNoLongerRunningPaysNothingAndSaysSo) {
  Load(2);
  Press("GameManger", 7);
  // The stored kind stays 7, which belongs to a GameManger, while the running scene has a
  // MenuManger.
  Load(1);  // the player went home while the video was open
  PaidLog().clear();
  testing::internal::CaptureStderr();
  WatchThrough();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(PaidLog().empty());
  EXPECT_NE(err.find("reward kind 7: no GameManger is running"), std::string::npos) << err;
}

TEST_F(AdsFixture, ASecondAdsManagerRemovesItselfAndTheFirstGoesOnPayingOnce) {
  AdsManager* first = AdsManager::Instance.get();
  ASSERT_NE(first, nullptr);
  engine.sceneManager().SetBuilder(1, [this](SceneBuild& b) {
    // The usual menu step is queued first and the copy second, so the menu manager is already
    // there when the second ad service is added.
    Manager<MenuManger>("menu")(b);
    b.Step([](Scene& s) { s.Create("Ads copy")->AddComponent<AdsManager>(); });
  });
  Load(1);
  EXPECT_EQ(AdsManager::Instance.get(), first);
  EXPECT_EQ(GameObject::Find("Ads copy"), nullptr);
  EXPECT_EQ(engine.persistentScene().FindRoot("Ads"), &first->gameObject());
  // Loading the menu does not set the link. It is made later, on the way to the payment below.
  EXPECT_EQ(first->linkedMenuManager(), nullptr) << "the first one was created before any menu";
  Press("MenuManger", 4);
  WatchThrough();
  // If the copy had stayed and listened too, the one reward would appear twice here.
  EXPECT_EQ(PaidLog(), (Log{"menu1.Coin_fun2"})) << "paid once, by the first, linked to the menu now";
}

struct OfflineCase {
  float timeScale;  // the fail panel stops time
};

TEST_F(AdsFixture, OfflineARewardedButtonShowsTheDialogForTwoSecondsAndRequestsNothing) {
  for (const OfflineCase c : {OfflineCase{1.0f}, OfflineCase{0.0f}}) {
    SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
    Load(2);
    // A value other than the 7 pressed below, so finding 3 afterwards proves that the offline
    // press did not write its kind.
    store->SetInt(StoreKeys::RewardedAd, 3);
    Device::SetForcedOffline(true);
    Time::set_timeScale(c.timeScale);
    Press("GameManger", 7);
    GameObject* dialog = engine.activeScene().FindPath("parking manager/InternetDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->activeSelf());
    // The two loops check either side of the 2 s limit, 114 and then 126 frames of 1/60 s. With
    // time scale 0 the dialog can close only if its wait runs on real time.
    for (int i = 0; i < 114; ++i) engine.RunFrame(kFrame);  // 1.9 s
    EXPECT_TRUE(dialog->activeSelf());
    for (int i = 0; i < 12; ++i) engine.RunFrame(kFrame);  // 2.1 s
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_EQ(Stored(StoreKeys::RewardedAd), 3);
    EXPECT_FALSE(AdNetwork::Agent().adOpen());
    Device::SetForcedOffline(false);
    Time::set_timeScale(1.0f);
  }
}

TEST_F(AdsFixture, AvailabilityIsStoredAndEveryClosedInterstitialAsksForTheNext) {
  engine.RunFrame(kFrame);
  EXPECT_EQ(Stored(Utilities::canShowAd.c_str()), 1);
  AdNetwork::Agent().SetFill(false);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Stored(Utilities::canShowAd.c_str()), 0);
  AdNetwork::Agent().SetFill(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(Stored(Utilities::canShowAd.c_str()), 1);

  ASSERT_TRUE(AdNetwork::Agent().IsInterstitialReady()) << "the ad service asked for one at start";
  AdRequests::ShowAD();
  ASSERT_TRUE(AdNetwork::Agent().interstitialOpen());
  AdNetwork::Agent().CloseOpenAd();
  // Showing used up the loaded ad, and the close event has not been delivered yet, so nothing is
  // ready between the close and the next frame.
  EXPECT_FALSE(AdNetwork::Agent().IsInterstitialReady());
  engine.RunFrame(kFrame);  // the close arrives: the next one is asked for, ready at once headless
  EXPECT_TRUE(AdNetwork::Agent().IsInterstitialReady());
}

// Rewarded videos that take 5 s of real time to pay.
class AdsWithRunningVideos : public AdsFixture {
 protected:
  AdServiceSettings ServiceSettings() const override {
    AdServiceSettings s = AdServiceSettings::Headless();
    s.rewardedSeconds = 5.0f;
    return s;
  }
};

TEST_F(AdsWithRunningVideos, TheAppGoingToTheBackgroundStopsTheNetworksClock) {
  Load(1);
  Press("MenuManger", 4);
  ASSERT_TRUE(AdNetwork::Agent().rewardedOpen());
  engine.SetApplicationPaused(true);
  // Six seconds are more than the 5 s video needs, so a clock still running in the background
  // would have paid by now.
  RunFor(engine, 6.0);
  EXPECT_TRUE(PaidLog().empty());
  engine.SetApplicationPaused(false);
  // 5.5 s is enough for the whole video even if none of it had played before the pause.
  RunFor(engine, 5.5);
  EXPECT_EQ(PaidLog(), (Log{"menu1.Coin_fun2"}));
}

}  // namespace
}  // namespace parkade::test
