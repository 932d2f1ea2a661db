// The city run through the real CityMode scene: the start-up steps (engine, seat belt), the
// health bar, the finish and progression, and the end panels.
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "city/CityHudReadouts.h"
#include "city/CitySplash.h"
#include "parking/BrokenLevel.h"
#include "city/LevelHolder.h"
#include "city/TrafficLightHolder.h"
#include "core/ChildIndex.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "parking/timerScript.h"
#include "platform/device/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFocus.h"

namespace parkade::test {
namespace {

using CityRun = CityFixture;

TEST_F(CityRun, BeforeTheEngineTheCarStandsFrozenWithTheRulesOff) {
  Boot();
  EXPECT_TRUE(Active(M().ControlPanel));
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_FALSE(Drive().enabled());
  EXPECT_FALSE(Rules().isCheck);
  EXPECT_TRUE(Active(M().beepSound)) << "the belt warning plays until the belt is fastened";
  EXPECT_FALSE(Active(M().hideBtns)) << "no pedals before the engine runs";
  Touch(*Thing("Trafic"));
  EXPECT_FLOAT_EQ(M().remaingCount, 1.0f);
  EXPECT_EQ(Coins(), 1000);
}

// Each of the two pays 35 once, whichever comes first; the belt silences the beep.
TEST_F(CityRun, BeltAndEnginePayOnceEachInEitherOrder) {
  for (bool beltFirst : {true, false}) {
    SCOPED_TRACE(beltFirst ? "belt first" : "engine first");
    Boot();
    auto belt = [&] {
      M().SeatBelt_fun();
      M().SeatBelt_fun();
    };
    auto engine = [&] {
      M().EngineON_OFF_fun();
      M().EngineON_OFF_fun();
    };
    if (beltFirst) belt(); else engine();
    EXPECT_EQ(Coins(), 1035);
    EXPECT_EQ(Active(M().beepSound), !beltFirst);
    if (beltFirst) engine(); else belt();
    EXPECT_EQ(Coins(), 1070);
    EXPECT_FALSE(Active(M().beepSound));
    EXPECT_TRUE(ChildOn(M().seatBelt_Btn, 1) && !ChildOn(M().seatBelt_Btn, 0));
    EXPECT_FALSE(M().seatBelt_Btn->GetComponent<Button>()->enabled());
    EXPECT_FALSE(M().seatBelt_Btn->GetComponent<Animator>()->enabled()) << "no attention pulse once fastened";
    EXPECT_FALSE(Active(M().enhine_Btn));
    EXPECT_TRUE(Active(M().hideBtns));
    EXPECT_TRUE(Drive().enabled());
    EXPECT_FALSE(Body().isKinematic());
    EXPECT_TRUE(Rules().isCheck);
    EXPECT_EQ(M().dialogTxt->text, "Put the Seatbelt:");
    Seconds(2.1);
    EXPECT_FALSE(Active(M().dialogImg)) << "the dialog closes 2 s later";
  }
}

// The finish pays 100; "CityMode" rises by one only when the level was the newest one; the
// completion panel opens 6 s later and counts the coins up; levels 0, 3, 6... ask for a rating.
TEST_F(CityRun, TheFinishPaysAndRaisesProgressOnlyOnTheNewestLevel) {
  struct Case {
    int level, cityMode, after;
    bool rateUs;
  };
  for (const Case& c : {Case{5, 5, 6, false}, Case{2, 5, 5, false}, Case{3, 3, 4, true}, Case{0, 0, 1, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", progress " + std::to_string(c.cityMode));
    Boot(c.level, c.cityMode);
    M().EngineON_OFF_fun();
    GameObject* finish = Finish();
    ASSERT_NE(finish, nullptr);
    Touch(*finish);
    EXPECT_EQ(Store().GetInt(StoreKeys::CityMode), c.after);
    EXPECT_EQ(Coins(), 1000 + 35 + 100);
    EXPECT_TRUE(Body().isKinematic());
    EXPECT_FALSE(Active(M().ControlPanel));
    EXPECT_TRUE(Active(M().BeforeCompletePanel));
    Seconds(5.8);
    EXPECT_FALSE(Active(M().CompletePanel));
    EXPECT_GT(M().BeforeCompletePanel->GetComponent<CitySplash>()->filler, 0.5f) << "the fill bar runs";
    Seconds(0.4);
    EXPECT_TRUE(Active(M().CompletePanel));
    EXPECT_FALSE(Active(M().BeforeCompletePanel));
    EXPECT_EQ(Active(M().rateUaPanel), c.rateUs);
    EXPECT_FALSE(M().timeScript->enabled());
    EXPECT_EQ(M().CompleteTimer->text, timerScript::Format(M().timeScript->timeRemaining)) << "the time the run took";
    Seconds(0.5);
    EXPECT_LT(M().currentValue, 1135) << "counting up one coin every 0.02 s";
    Seconds(3.0);
    EXPECT_EQ(M().CompleteReward->text, "1135");
  }
}

TEST_F(CityRun, AfterTheLastLevelNextGoesHomeAndTheMenuCapsProgress) {
  Boot(33, 33);
  M().EngineON_OFF_fun();
  Touch(*Finish());
  EXPECT_EQ(Store().GetInt(StoreKeys::CityMode), 34);
  Seconds(6.2);
  ASSERT_TRUE(Active(M().CompletePanel));
  M().Next_fun();
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0));
  Frames(5);
  EXPECT_EQ(Store().GetInt(StoreKeys::levelID), 33) << "no level past the end";
  EXPECT_EQ(Store().GetInt(StoreKeys::CityMode), 33);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// Both views end in the same fog: a car-mounted camera drawing to its own far clip would draw
// the whole city behind the haze.
TEST_F(CityRun, TheCarMountedViewSeesNoFurtherThanTheChaseView) {
  Boot();
  Camera* chase = Camera::main();
  ASSERT_NE(chase, nullptr);
  M().CamereaChange_fun();
  Frames(1);
  Camera* mounted = Camera::main();
  ASSERT_NE(mounted, chase) << "the mounted view is the one drawn now";
  EXPECT_EQ(&mounted->transform(), Car()->transform().GetChild(ChildIndex::CarMountedCamera));
  EXPECT_FLOAT_EQ(mounted->farClip, chase->farClip);
  EXPECT_LT(RenderSettings::Current().fogEnd, mounted->farClip);
}

TEST_F(CityRun, NextAndRestartReloadTheCity) {
  for (bool next : {true, false}) {
    SCOPED_TRACE(next ? "next" : "restart");
    Boot(4, 10);
    CityManger* before = CityManger::Instance.get();
    if (next) M().Next_fun(); else M().ReStart_fun();
    EXPECT_TRUE(Active(M().LoadingBg));
    ASSERT_TRUE(RunUntil([&] { return CityManger::Instance.get() != before && CityManger::Instance; }, 10.0));
    Frames(10);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "CityMode");
    EXPECT_EQ(M().LevelNumber, next ? 5 : 4);
    EXPECT_EQ(M().LevelNo->text, next ? "6" : "5");
  }
}

TEST_F(CityRun, TheTenthTrafficHitFailsWithThePanelTwoSecondsLater) {
  Boot();
  M().EngineON_OFF_fun();
  for (int i = 0; i < 9; ++i) Touch(*Thing("Trafic"));
  EXPECT_GT(M().remaingCount, 0.0f);
  EXPECT_FLOAT_EQ(M().healthBar->fillAmount, M().remaingCount);
  EXPECT_TRUE(Active(M().vehicleHit));
  EXPECT_TRUE(Active(M().ControlPanel));
  Touch(*Thing("Trafic"));
  EXPECT_FALSE(Active(M().ControlPanel));
  EXPECT_FALSE(Rules().isCheck);
  Seconds(1.8);
  EXPECT_FALSE(Active(M().FailPanel));
  Seconds(0.3);
  EXPECT_TRUE(Active(M().FailPanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(M().offences.Count(OffenceKind::TrafficHit), 10);
  // The fail panel lists the latest six of the ten, and a row pressed rings its entry.
  Transform* card = M().FailPanel->transform().Find("Card");
  EXPECT_EQ(card->Find("Offences")->gameObject().GetComponent<Text>()->text, "10 entries, the latest 6:");
  EXPECT_NE(card->Find("Entry5/Line")->gameObject().GetComponent<Text>()->text.find("Traffic hit"), std::string::npos);
  auto* view = card->gameObject().GetComponent<OffenceListView>();
  EXPECT_EQ(view->selected(), 9);
  view->ShowEntry(0);
  EXPECT_EQ(view->selected(), 4);
  Time::set_timeScale(1.0f);
}

// Enter (a controller's A) starts the engine, then fastens the belt, as their buttons do.
TEST_F(CityRun, EnterStartsTheEngineAndThenFastensTheBelt) {
  Boot();
  const auto tap = [&] {
    Input::SetKey(Key::Return, true);
    Frames(1);
    Input::SetKey(Key::Return, false);
    Frames(1);
  };
  ASSERT_TRUE(Active(M().enhine_Btn));
  tap();
  EXPECT_TRUE(M().engineStarted());
  EXPECT_TRUE(Active(M().hideBtns)) << "the pedals come with the engine";
  EXPECT_FALSE(M().beltFastened());
  tap();
  EXPECT_TRUE(M().beltFastened());
}

// The fail panel by keys: its focus starts on Restart (never the paid skip or the free Next
// by accident) and Escape goes home, as its Home button does.
TEST_F(CityRun, OnTheFailPanelTheFocusStartsOnRestartAndEscapeGoesHome) {
  Boot();
  M().EngineON_OFF_fun();
  for (int i = 0; i < 10; ++i) Touch(*Thing("Trafic"));
  ASSERT_TRUE(RunUntil([&] { return Active(M().FailPanel); }, 5.0));
  Frames(1);
  ASSERT_NE(UiFocus::Current()->focused(), nullptr);
  EXPECT_EQ(UiFocus::Current()->focused()->name(), "Restart");
  Input::SetKey(Key::Escape, true);
  Frames(1);
  Input::SetKey(Key::Escape, false);
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name() == "MainMenu"; }, 10.0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A car held against a traffic car makes and breaks contact many times a second: that is one
// crash, one tenth of the health and one entry; the next car hit is the next.
TEST_F(CityRun, ACrashIntoATrafficCarIsOneHitHoweverItsContactFlickers) {
  Boot();
  M().EngineON_OFF_fun();
  GameObject* traffic = Thing("Trafic");
  for (int i = 0; i < 6; ++i) {
    Touch(*traffic);
    LetGo(*traffic);
  }
  Touch(*traffic);
  EXPECT_EQ(M().offences.Count(OffenceKind::TrafficHit), 1);
  EXPECT_FLOAT_EQ(M().remaingCount, 0.9f);
  EXPECT_TRUE(Active(M().ControlPanel));
  Touch(*Thing("Trafic"));
  EXPECT_EQ(M().offences.Count(OffenceKind::TrafficHit), 2);
  EXPECT_FLOAT_EQ(M().healthBar->fillAmount, M().remaingCount);
}

// A level file the game cannot read: a card with the file and the field, time stands, the HUD
// never shows, and its button leads home.
TEST_F(CityRun, ABadLevelFileIsShownAndTheCardLeadsHome) {
  session_ = std::make_unique<GameSession>(SessionOptions{});
  Resources::Register(CityLevelLibrary::kPathPrefix + std::string("7"), [](GameObject& root) {
    root.AddComponent<BrokenLevel>()->problem = "city/levels/07.json: checkpoints[1].pos: not on the road network";
  });
  Store().SetInt(StoreKeys::ModeID, StoreKeys::kCityMode);
  Store().SetInt(StoreKeys::levelID, 7);
  Store().SetInt(StoreKeys::PRIVACY, 1);
  session_->Boot(4);
  Frames(30);
  EXPECT_TRUE(Active(M().BrokenLevelPanel));
  EXPECT_EQ(M().BrokenLevelText->text, "city/levels/07.json: checkpoints[1].pos: not on the road network");
  EXPECT_FALSE(M().lvl);
  EXPECT_FALSE(Active(M().ControlPanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  M().BrokenLevelPanel->transform().Find("Card/Home")->gameObject().GetComponent<Button>()->Click();
  ASSERT_TRUE(RunUntil([] { return SceneManager::GetActiveScene().name() == "MainMenu"; }, 5.0));
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A light left on red costs 35, on green pays 35, on yellow neither; a speed sign entered at
// 40 km/h costs 35 on either sign, at 30 nothing.
TEST_F(CityRun, LightsAndSignsPayAndFineThroughTheCityMessages) {
  Boot();
  M().EngineON_OFF_fun();
  Seconds(2.1);
  GameObject* light = Thing("light", "Light");
  auto* zone = light->AddComponent<BoxCollider>();
  zone->set_isTrigger(true);
  auto* holder = light->AddComponent<TrafficLightHolder>();
  holder->red = GameObject::Create("Red", light);
  holder->yellow = GameObject::Create("Yellow", light);
  holder->green = GameObject::Create("Green", light);
  struct Lamp {
    const char* name;
    int coins;
  };
  for (Lamp c : {Lamp{"Red", -35}, Lamp{"Green", 35}, Lamp{"Yellow", 0}}) {
    SCOPED_TRACE(c.name);
    for (auto* lamp : {&holder->red, &holder->yellow, &holder->green}) (*lamp)->SetActive((*lamp)->name() == c.name);
    const int before = Coins();
    Rules().OnTriggerEnter(*zone);
    Rules().OnTriggerStay(*zone);
    Rules().OnTriggerExit(*zone);
    Frames(1);
    EXPECT_EQ(Coins(), before + c.coins);
    EXPECT_EQ(Active(M().trafficlights), c.coins != 0);
    if (c.coins < 0) {
      EXPECT_TRUE(ChildOn(M().trafficlights, 2) && !ChildOn(M().trafficlights, 3));
    }
    if (c.coins > 0) {
      EXPECT_TRUE(ChildOn(M().trafficlights, 3) && !ChildOn(M().trafficlights, 2));
    }
    Seconds(2.1);
  }
  GameObject* sign = Thing("speed50", "Sign");
  auto* signZone = sign->AddComponent<BoxCollider>();
  signZone->set_isTrigger(true);
  Input::SetScriptDrive({.throttle = 1.0f}, true);
  ASSERT_TRUE(RunUntil([&] { return Drive().speedKmh() >= 40.0f; }, 20.0));
  Input::SetScriptDrive({}, false);
  const int before = Coins();
  Rules().OnTriggerEnter(*signZone);
  Frames(1);
  EXPECT_EQ(Coins(), before - 35);
  EXPECT_TRUE(Active(M().shapPanel));
  EXPECT_EQ(M().shapPanel->transform().GetChild(0)->gameObject().GetComponent<Text>()->text,
            "Drive to the end of the street");
  // Each offence and bonus is logged with its place; yellow is none of them.
  ASSERT_EQ(M().offences.entries().size(), 3u);
  EXPECT_EQ(M().offences.entries()[0].kind, OffenceKind::RedLight);
  EXPECT_EQ(M().offences.entries()[1].kind, OffenceKind::GreenBonus);
  EXPECT_EQ(M().offences.entries()[2].kind, OffenceKind::Speeding);
  EXPECT_GT(M().offences.entries()[2].place.z, 5.0f) << "where the car was when it sped";
}

}  // namespace
}  // namespace parkade::test
