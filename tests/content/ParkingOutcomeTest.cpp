// The parking run's outcome and progression, in a booted "GamePlay": what the finish and the
// fourth hit store and show, the fail panel's buttons, skip, next, rate-us and the count-up.
#include <algorithm>
#include <string>

#include "GamePlayFixture.h"
#include "parking/LevelsData.h"
#include "parking/timerScript.h"
#include "platform/ui/Image.h"
#include "core/AnalyticsEvents.h"
#include "platform/analytics/AnalyticsService.h"

namespace parkade::test {
namespace {

class ParkingOutcome : public GamePlayFixture {
 protected:
  GameObject* FinishObject() { return GameObject::FindWithTag("Finish"); }
  void Finish() { Touch(*FinishObject()); }
  // The pre-completion pause (6 s), then the completion panel.
  void ToCompletionPanel() {
    Finish();
    ASSERT_TRUE(RunUntil([&] { return M().CompletePanel->activeInHierarchy(); }, 8.0));
  }
  // Four touches of four obstacles (touching one again at once would be the same touch).
  void HitFourTimes() {
    for (int i = 0; i < 4; ++i) Touch(*Obstacle("hitTags", "Probe" + std::to_string(i)));
  }
};

struct ProgressCase {
  int mode;
  const char* key;
  int stored;      // the mode's key before the run
  int levelIndex;  // the level played
  int expected;    // the key after the finish
};

// The key names do not follow the mode ids; replays never move a key.
TEST_F(ParkingOutcome, TheFinishRaisesOnlyTheRunningModesKeyAndOnlyFromTheHighestLevel) {
  const ProgressCase cases[] = {
      {0, "Starter_Mode1", 4, 4, 5}, {0, "Starter_Mode1", 5, 4, 5}, {1, "Pro_Mode3", 2, 2, 3},
      {2, "Modern_Mode2", 0, 0, 1},  {3, "ArcadeMode_Mode4", 3, 1, 3}, {1, "Pro_Mode3", 49, 49, 50},
  };
  const char* keys[] = {"Starter_Mode1", "Pro_Mode3", "Modern_Mode2", "ArcadeMode_Mode4"};
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " level " + std::to_string(c.levelIndex));
    Boot({c.mode, c.levelIndex, 0}, [&](SettingsStore& s) {
      for (const char* k : keys) s.SetInt(k, 7);
      s.SetInt(c.key, c.stored);
      s.SetInt("TotalCoins", 40);
      s.SetInt("PassLevel", 3);
    });
    Frames(1);
    M().Complete_fun();
    for (const char* k : keys) EXPECT_EQ(Store().GetInt(k), std::string(k) == c.key ? c.expected : 7) << k;
    EXPECT_EQ(Store().GetInt("TotalCoins"), 140);
    EXPECT_EQ(Store().GetInt("PassLevel"), 4);
    EXPECT_EQ(M().LevelID, c.levelIndex + 1);
  }
}

// A balance or count at the top of the stored range stays there instead of wrapping round to
// a negative number.
TEST_F(ParkingOutcome, SumsAtTheTopOfTheStoredRangeStayThere) {
  Boot({0, 3, 0}, [](SettingsStore& s) {
    s.SetInt("TotalCoins", INT32_MAX - 50);
    s.SetInt("PassLevel", INT32_MAX);
    s.SetInt("Starter_Mode1", 3);
  });
  Frames(1);
  M().Complete_fun();
  EXPECT_EQ(Store().GetInt("TotalCoins"), INT32_MAX);
  EXPECT_EQ(Store().GetInt("PassLevel"), INT32_MAX);
  EXPECT_EQ(Store().GetInt("Starter_Mode1"), 4);
}

TEST_F(ParkingOutcome, TheFinishFreezesTheCarHidesThePlaceAndPaysOnce) {
  Boot({0, 0, 0}, [](SettingsStore& s) { s.SetInt("TotalCoins", 10); });
  ASSERT_TRUE(Land());
  AnalyticsService::Clear();
  Finish();
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_FALSE(Drive().enabled());
  EXPECT_FALSE(Hud()->activeSelf());
  EXPECT_TRUE(M().BeforeCompletePanel->activeSelf());
  EXPECT_FALSE(M().lvl->transform().GetChild(0)->GetChild(1)->gameObject().activeSelf()) << "the place marker";
  EXPECT_FALSE(InLevel("Arrow")->activeSelf());
  EXPECT_EQ(Store().GetInt("TotalCoins"), 110);
  // The rules are off now: a second touch of the place, and hits, change nothing.
  Finish();
  HitFourTimes();
  EXPECT_EQ(Store().GetInt("TotalCoins"), 110);
  EXPECT_EQ(M().RemaingCount, 0);
  EXPECT_EQ(AnalyticsService::Events(), std::vector<std::string>{"Parking LevelComplete"});
  Seconds(3.0);
  EXPECT_FALSE(M().FailPanel->activeSelf());
}

// The finish rates the run from where the car stands in the place, the touches and the time;
// the panel's stars and the level's stored best follow.
TEST_F(ParkingOutcome, TheFinishRatesTheRunInStarsAndKeepsTheLevelsBest) {
  const struct {
    const char* name;
    float sideways, yaw;  // of the car in the place
    int touches;
    bool slow;            // the timer is put past the level's par
    int stars;
  } cases[] = {{"straight in", 0.1f, 2.0f, 0, false, 3}, {"backed in", -0.2f, 178.0f, 0, false, 3},
               {"askew", 0.2f, 15.0f, 0, false, 2},       {"off centre", 0.9f, 0.0f, 0, false, 2},
               {"touched", 0.0f, 0.0f, 1, false, 2},     {"all wrong", 0.9f, 20.0f, 2, true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boot({0, 3, 0}, [](SettingsStore& s) { s.SetInt("Stars_0_3", 1); });
    ASSERT_TRUE(Land());
    for (int i = 0; i < c.touches; ++i) Touch(*Obstacle("hitTags", "Probe" + std::to_string(i)));
    const float par = M().lvl->GetComponent<LevelsData>()->par;
    ASSERT_GT(par, 5.0f);
    if (c.slow) M().Timer_->timeRemaining = M().drivingFrom + par + 1.0f;
    const Transform& place = FinishObject()->transform();
    Car()->transform().SetPositionAndRotation(place.TransformPoint({c.sideways, 0.0f, 0.0f}),
                                              place.rotation() * QuatFromEuler({0.0f, c.yaw, 0.0f}));
    Finish();
    EXPECT_EQ(M().runStars, c.stars);
    EXPECT_EQ(Store().GetInt("Stars_0_3"), std::max(c.stars, 1));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(M().completeStars[static_cast<std::size_t>(i)]->color.a == 1.0f, i < c.stars) << "star " << i;
    EXPECT_FALSE(TextOf(M().starSummary).empty());
  }
}

TEST_F(ParkingOutcome, TheFourthHitFailsAfterTwoSecondsWithTimeStopped) {
  Boot();
  ASSERT_TRUE(Land());
  AnalyticsService::Clear();
  for (int hit = 1; hit <= 3; ++hit) {
    Touch(*Obstacle("hitTags", "Cone" + std::to_string(hit)));
    EXPECT_EQ(M().RemaingCount, hit);
    EXPECT_EQ(TextOf(M().ReMaingHits), std::to_string(hit));
    EXPECT_FALSE(M().countImg[static_cast<std::size_t>(hit - 1)]->activeSelf());
    EXPECT_TRUE(M().countImg[static_cast<std::size_t>(hit)]->activeSelf());
  }
  if (AudioSystem* a = AudioSystem::Current()) a->ClearRecordedPlays();
  Touch(*Obstacle("hitTags", "Cone4"));
  EXPECT_FALSE(M().countImg[3]->activeSelf());
  EXPECT_EQ(TextOf(M().ReMaingHits), "4");
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"CountDown", "Impact", "LevelFailed"}));
  EXPECT_FALSE(Hud()->activeSelf()) << "the HUD goes at once";
  EXPECT_FALSE(Rules().isCheck);
  EXPECT_EQ(AnalyticsService::Events(), std::vector<std::string>{"Parking FailLevel"});
  const double hitAt = Time::time();
  ASSERT_TRUE(RunUntil([&] { return M().FailPanel->activeSelf(); }, 3.0));
  EXPECT_NEAR(Time::time() - hitAt, 2.0, 0.05);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(Body().isKinematic());
  // The time on the panel stands still.
  const std::string shown = TextOf(M().FailTimer);
  Seconds(2.0);
  EXPECT_EQ(TextOf(M().FailTimer), shown);
  EXPECT_EQ(AnalyticsService::Events().size(), 1u);
}

struct FailButtonsCase {
  int stored;  // the mode's key
  bool nextShown;
};

TEST_F(ParkingOutcome, TheFailPanelOffersNextWhenTheNextLevelIsOpenElseTheSkip) {
  const FailButtonsCase cases[] = {{2, false}, {3, true}, {9, true}};
  for (const FailButtonsCase& c : cases) {
    SCOPED_TRACE("key " + std::to_string(c.stored));
    Boot({1, 2, 0}, [&](SettingsStore& s) { s.SetInt("Pro_Mode3", c.stored); });
    ASSERT_TRUE(Land());
    HitFourTimes();
    ASSERT_TRUE(RunUntil([&] { return M().FailPanel->activeSelf(); }, 3.0));
    EXPECT_EQ(M().NextBtnFail->activeSelf(), c.nextShown);
    EXPECT_EQ(M().SkipFail->activeSelf(), !c.nextShown);
    EXPECT_EQ(Store().GetInt("Pro_Mode3"), c.stored) << "a fail stores nothing";
  }
}

TEST_F(ParkingOutcome, SkippingFromTheFailPanelUnlocksAndBuildsTheNextLevel) {
  Boot({0, 2, 0}, [](SettingsStore& s) {
    s.SetInt("Starter_Mode1", 2);
    s.SetInt("PassLevel", 5);
    s.SetInt("TotalCoins", 70);
  });
  ASSERT_TRUE(Land());
  HitFourTimes();
  ASSERT_TRUE(RunUntil([&] { return M().FailPanel->activeSelf(); }, 3.0));
  M().SkipLevel_fun();  // what the rewarded video of kind 7 pays
  EXPECT_EQ(Store().GetInt("Starter_Mode1"), 3);
  EXPECT_EQ(Store().GetInt("PassLevel"), 6);
  EXPECT_EQ(Store().GetInt("TotalCoins"), 70);
  EXPECT_EQ(Store().GetInt("levelID"), 3);
  ASSERT_TRUE(RunUntil([&] { return GameManger::Instance && M().LevelNumber == 4; }, 20.0));
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f) << "the new run starts in normal time";
  EXPECT_EQ(M().lvl->GetComponent<LevelsData>()->levelNo, 4);
}

// Home after a mode's last level: on its first pass (the progress reaches 50), and on a run of
// it with the progress behind (a replay, or a run started straight into it), where there is no
// level 51 to build.
TEST_F(ParkingOutcome, NextAfterTheLastLevelOfAModeGoesHome) {
  struct Case {
    int mode;
    const char* key;
    int progress;
  };
  for (const Case c : {Case{0, "Starter_Mode1", 49}, Case{0, "Starter_Mode1", 0}, Case{3, "ArcadeMode_Mode4", 20}}) {
    SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.progress));
    Boot({c.mode, 49, 0}, [&](SettingsStore& s) { s.SetInt(c.key, c.progress); });
    Frames(1);
    M().Complete_fun();
    if (c.progress == 49) {
      EXPECT_EQ(Store().GetInt(c.key), 50) << "the first pass of the last level";
    }
    M().Next_fun();
    Frames(2);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
    EXPECT_EQ(Store().GetInt("levelID"), 49) << "home leaves the level";
    EXPECT_EQ(Store().GetInt("SpeedMeter"), 2);
  }
}

TEST_F(ParkingOutcome, NextAndRestartReloadTheScene) {
  struct Case {
    const char* what;
    int levelAfter;
  };
  for (const Case c : {Case{"next", 1}, Case{"restart", 0}}) {
    SCOPED_TRACE(c.what);
    Boot({0, 0, 0});
    Frames(1);
    const GameManger* before = GameManger::Instance.get();
    if (std::string(c.what) == "next") M().Next_fun();
    else M().ReStart_fun();
    EXPECT_TRUE(M().LoadingBg->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return GameManger::Instance.get() != before && GameManger::Instance; }, 20.0));
    EXPECT_EQ(Store().GetInt("levelID"), c.levelAfter);
    EXPECT_EQ(M().LevelNumber, c.levelAfter + 1);
    EXPECT_EQ(M().RemaingCount, 0);
  }
}

TEST_F(ParkingOutcome, RateUsShowsOnEveryThirdLevelNumber) {
  for (int index : {1, 2, 3, 5, 8}) {
    SCOPED_TRACE("level number " + std::to_string(index + 1));
    Boot({0, index, 0});
    Frames(1);
    M().CloseBtn_fun();
    EXPECT_EQ(M().rateUaPanel->activeSelf(), (index + 1) % 3 == 0);
    EXPECT_FALSE(M().Timer_->enabled());
  }
}

// 1000 coins at the start: the panel shows 1100 (the pause wrote it), then 1001, and counts one
// coin every 0.02 s to 1100 two seconds later.
TEST_F(ParkingOutcome, TheCountUpRunsFromTheOldTotalToTheNewOneInTwoSeconds) {
  Boot({0, 0, 0}, [](SettingsStore& s) { s.SetInt("TotalCoins", 1000); });
  ASSERT_TRUE(Land());
  Finish();
  ASSERT_TRUE(RunUntil([&] { return M().CompletePanel->activeSelf(); }, 8.0));
  const double opened = Time::time();
  EXPECT_EQ(TextOf(M().CompleteReward), "1100");
  if (AudioSystem* a = AudioSystem::Current()) a->ClearRecordedPlays();
  ASSERT_TRUE(RunUntil([&] { return TextOf(M().CompleteReward) != "1100"; }, 1.0));
  EXPECT_EQ(TextOf(M().CompleteReward), "1001");
  ASSERT_TRUE(RunUntil([&] { return TextOf(M().CompleteReward) == "1100"; }, 3.0));
  EXPECT_NEAR(Time::time() - opened, 2.0, 0.04);
  EXPECT_EQ(Count(Sounds(), "Coin_Count"), 100);
  EXPECT_FALSE(M().Timer_->enabled()) << "the timer stops on the completion panel";
}

TEST_F(ParkingOutcome, ADoubleRewardDuringTheCountUpEndsThreeHundredAbove) {
  Boot({0, 0, 0}, [](SettingsStore& s) { s.SetInt("TotalCoins", 1000); });
  ASSERT_TRUE(Land());
  ToCompletionPanel();
  Frames(3);
  M().Coin_fun2();  // what the rewarded video of kind 6 or 8 pays
  EXPECT_EQ(Store().GetInt("TotalCoins"), 1300);
  Seconds(4.0);
  EXPECT_EQ(TextOf(M().CompleteReward), "1300");
  EXPECT_EQ(M().currentValue, 1300);
}

TEST_F(ParkingOutcome, HomeReturnsToTheMenuWithNormalTime) {
  Boot();
  ASSERT_TRUE(Land());
  M().Pause_fun();
  EXPECT_EQ(Time::timeScale(), 0.0f);
  const auto clicks = Count(Sounds(), "NextClick");
  M().Home_fun();
  EXPECT_EQ(Count(Sounds(), "NextClick"), clicks + 1) << "the parking scene's home click";
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Store().GetInt("SpeedMeter"), 2);
}

}  // namespace
}  // namespace parkade::test
