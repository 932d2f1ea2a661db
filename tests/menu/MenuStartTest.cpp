// The menu coming up: the first run, the repair of the progress keys, the progress numbers,
// the intro and the welcome sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/StartUpScene.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "menu/MenuUi.h"
#include "platform/ads/AdNetwork.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/device/Device.h"
#include "menu/MenuFixture.h"
#include "platform/anim/Animator.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade::test {

namespace {

const std::vector<Ref<Button>>& Grid(MenuManger& m, int mode) { return *m.levels.Buttons(mode); }

bool Unlocked(const Ref<Button>& b) { return b->enabled(); }
bool Pulsing(const Ref<Button>& b) { return b->GetComponent<Animator>()->enabled(); }
const SpriteRef& Picture(const Ref<Button>& b) { return b->GetComponent<Image>()->sprite; }
std::string Label(const Ref<Text>& t) { return t ? t->text : "(none)"; }

}  // namespace

TEST_F(MenuTest, FreshInstallShowsThePrivacyPromptLevelOneAndCarZero) {
  Boot();
  MenuManger& m = menu();
  EXPECT_TRUE(Shown(m.pages.PrivacyPanel));
  EXPECT_FALSE(Shown(m.pages.speedMeter));
  for (int mode = 0; mode < 5; ++mode) {
    SCOPED_TRACE("mode " + std::to_string(mode));
    const auto& grid = Grid(m, mode);
    ASSERT_EQ(grid.size(), mode == 4 ? 34u : 50u);
    EXPECT_TRUE(Unlocked(grid[0]));
    EXPECT_TRUE(Pulsing(grid[0]));
    EXPECT_EQ(Picture(grid[0]), mode == 4 ? m.levels.cityCurrentSprite : m.levels.currentSprite);
    EXPECT_FALSE(Unlocked(grid[1]));
    EXPECT_FALSE(Pulsing(grid[1]));
    EXPECT_EQ(Label(m.levels.ModeText[mode]), "0");
  }
  EXPECT_EQ(MenuUi::ChildLabel(m.pages.CoinsMain, 0)->text, "0");
  EXPECT_EQ(m.garage.currentCar(), 0);
  EXPECT_TRUE(Shown(m.garage.TotalCars[0]));
  for (int car = 1; car < 10; ++car) EXPECT_FALSE(Shown(m.garage.TotalCars[car]));
  EXPECT_EQ(Int("totalBuyCars"), 46542);
  EXPECT_EQ(Int("CarON"), 0);
  EXPECT_EQ(Int("TotalCoins"), 0);
  EXPECT_FALSE(store().HasKey("TotalCoins"));  // the balance is never initialised
}

TEST_F(MenuTest, FirstRunPresetsOneColourAndOneRimPerCar) {
  Boot();
  constexpr int kPreset[10] = {18, 1, 2, 15, 4, 5, 6, 11, 19, 9};
  for (int car = 0; car < 10; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    EXPECT_EQ(Int(StoreKeys::Color(kPreset[car], car)), 5);
    EXPECT_EQ(Int(StoreKeys::ColorNO(car)), kPreset[car]);
    EXPECT_EQ(Int(StoreKeys::Rims(car, car)), 7);
    EXPECT_EQ(Int(StoreKeys::RimsNo(car)), car);
    for (int other : {0, 7, 13})
      if (other != kPreset[car]) {
        EXPECT_EQ(Int(StoreKeys::Color(other, car)), 0);
      }
  }
}

// Until the prompt is accepted every start writes the first-run values again; unlocks made in
// between stay.
TEST_F(MenuTest, TwoStartsWithoutAcceptingResetTheProgress) {
  Boot();
  store().SetInt("Pro_Mode3", 6);
  store().SetInt("CityMode", 3);
  store().SetInt("CarON", 3);
  store().SetInt(StoreKeys::ColorNO(3), 0);
  store().SetInt(StoreKeys::Color(0, 3), 5);
  store().SetInt("totalBuyCars", 46600);
  Restart();
  EXPECT_TRUE(Shown(menu().pages.PrivacyPanel));
  EXPECT_EQ(Int("Pro_Mode3"), 0);
  EXPECT_EQ(Int("CityMode"), 0);
  EXPECT_EQ(Int("CarON"), 0);
  EXPECT_EQ(Int(StoreKeys::ColorNO(3)), 15);
  EXPECT_EQ(Int(StoreKeys::Color(0, 3)), 5);
  EXPECT_EQ(Int("totalBuyCars"), 46542);

  menu().Accept_fun();
  store().SetInt("Pro_Mode3", 6);
  Restart();
  EXPECT_FALSE(Shown(menu().pages.PrivacyPanel));
  EXPECT_EQ(Int("Pro_Mode3"), 6);
}

struct RepairCase {
  const char* key;
  int mode;
  int stored;
  int repaired;
};

class ProgressRepairTest : public MenuTest, public ::testing::WithParamInterface<RepairCase> {};

TEST_P(ProgressRepairTest, KeysAreBroughtInsideTheGridAndTheCurrentLevelMarked) {
  const RepairCase c = GetParam();
  Boot([&](SettingsStore& s) {
    Accepted(s);
    s.SetInt(c.key, c.stored);
  });
  EXPECT_EQ(Int(c.key), c.repaired);
  const auto& grid = Grid(menu(), c.mode);
  for (int j = 0; j < static_cast<int>(grid.size()); ++j) {
    SCOPED_TRACE("button " + std::to_string(j));
    EXPECT_EQ(Unlocked(grid[j]), j <= c.repaired);
    EXPECT_EQ(Pulsing(grid[j]), j == c.repaired);
    // A parking tile shows its number once unlocked; a city tile drops its padlock.
    const bool child1 = grid[j]->transform().GetChild(1)->gameObject().activeSelf();
    EXPECT_EQ(child1, c.mode == 4 ? j > c.repaired : j <= c.repaired);
  }
  EXPECT_EQ(Picture(grid[c.repaired]), c.mode == 4 ? menu().levels.cityCurrentSprite : menu().levels.currentSprite);
  if (c.repaired > 0) {
    EXPECT_EQ(Picture(grid[c.repaired - 1]), c.mode == 4 ? menu().levels.cityUnLockSprite : menu().levels.UnlockSprite);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgressRepairTest,
                         ::testing::Values(RepairCase{"Pro_Mode3", 1, 50, 49}, RepairCase{"Starter_Mode1", 0, 73, 49},
                                           RepairCase{"Modern_Mode2", 2, 49, 49}, RepairCase{"ArcadeMode_Mode4", 3, 12, 12},
                                           RepairCase{"CityMode", 4, 34, 33}, RepairCase{"CityMode", 4, 33, 33},
                                           // a damaged store: no grid runs off its front
                                           RepairCase{"Starter_Mode1", 0, -4, 0}, RepairCase{"CityMode", 4, -1, 0}),
                         [](const ::testing::TestParamInfo<RepairCase>& i) {
                           return std::string(i.param.key) + "_" + (i.param.stored < 0 ? "minus" : "") +
                                  std::to_string(std::abs(i.param.stored));
                         });

// The labels stand starter, modern, pro, arcade, city: not in mode-id order.
TEST_F(MenuTest, ProgressNumbersFollowTheirLabelsNotTheModeIds) {
  Boot([](SettingsStore& s) {
    Accepted(s);
    s.SetInt("Starter_Mode1", 1);
    s.SetInt("Pro_Mode3", 2);
    s.SetInt("Modern_Mode2", 3);
    s.SetInt("ArcadeMode_Mode4", 4);
    s.SetInt("CityMode", 5);
  });
  const auto& text = menu().levels.ModeText;
  EXPECT_EQ(Label(text[0]), "1");
  EXPECT_EQ(Label(text[1]), "3");
  EXPECT_EQ(Label(text[2]), "2");
  EXPECT_EQ(Label(text[3]), "4");
  EXPECT_EQ(Label(text[4]), "5");
  // ... and each card carries the number of its own mode.
  EXPECT_EQ(Find("Canvas/ModePanel/modeButtons/ModernCard/Passed")->GetComponent<Text>()->text, "3");
  EXPECT_EQ(Find("Canvas/ModePanel/modeButtons/ProCard/Passed")->GetComponent<Text>()->text, "2");
}

struct IntroCase {
  bool hasKey;
  int value;
  bool shown;
};

class SpeedMeterIntroTest : public MenuTest, public ::testing::WithParamInterface<IntroCase> {};

// The intro plays only when the menu was the last scene left ("SpeedMeter" 1).
TEST_P(SpeedMeterIntroTest, ShowsOnlyAfterARunThatEndedInTheMenu) {
  const IntroCase c = GetParam();
  Boot([&](SettingsStore& s) {
    Accepted(s);
    if (c.hasKey) s.SetInt("SpeedMeter", c.value);
  });
  EXPECT_EQ(Shown(menu().pages.speedMeter), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Values, SpeedMeterIntroTest,
                         ::testing::Values(IntroCase{false, 0, false}, IntroCase{true, 1, true},
                                           IntroCase{true, 2, false}),
                         [](const ::testing::TestParamInfo<IntroCase>& i) {
                           return i.param.hasKey ? "Stored" + std::to_string(i.param.value) : std::string("Absent");
                         });

// A finished level's tile shows the stars of its best run; unplayed and locked tiles none.
TEST_F(MenuTest, LevelTilesShowTheirBestRunsStars) {
  Boot([](SettingsStore& s) {
    Accepted(s);
    s.SetInt("Starter_Mode1", 5);
    s.SetInt("Stars_0_2", 2);
    s.SetInt("Stars_0_0", 3);
    s.SetInt("Stars_0_8", 3);  // above the progress: the tile stays locked
  });
  auto stars = [&](int index) { return Grid(menu(), 0)[static_cast<std::size_t>(index)]->transform().Find("Stars"); };
  auto lit = [&](int index) {
    int n = 0;
    for (int i = 0; i < 3; ++i) n += stars(index)->GetChild(i)->gameObject().GetComponent<Image>()->color.a == 1.0f;
    return n;
  };
  ASSERT_NE(stars(2), nullptr);
  EXPECT_TRUE(stars(2)->gameObject().activeSelf());
  EXPECT_EQ(lit(2), 2);
  EXPECT_EQ(lit(0), 3);
  EXPECT_FALSE(stars(4)->gameObject().activeSelf()) << "unlocked, never finished";
  EXPECT_FALSE(stars(8)->gameObject().activeSelf()) << "locked";
}

// The banner waits for the privacy prompt: none on a fresh install until it is accepted, and
// at once on a start after it was.
TEST_F(MenuTest, NoBannerBeforeThePrivacyPromptIsAccepted) {
  Boot();
  AdNetwork& ads = AdNetwork::Agent();
  ads.SetFill(true);
  Frames(2);
  EXPECT_FALSE(ads.bannerShown());
  menu().Accept_fun();
  Frames(2);
  EXPECT_TRUE(ads.bannerShown());
  Restart();
  AdNetwork::Agent().SetFill(true);
  Frames(2);
  EXPECT_TRUE(AdNetwork::Agent().bannerShown());
}

// The menu's music follows the player's music setting, under the track's own level.
TEST_F(MenuTest, MenuMusicHonoursTheMusicSetting) {
  for (const float setting : {0.0f, 0.2f, 1.0f}) {
    Boot([&](SettingsStore& s) {
      Accepted(s);
      s.SetFloat("MusicValue", setting);
    });
    menu().HideWellCome_panel();  // the welcome over, the menu music starts
    EXPECT_FLOAT_EQ(SoundManager::Instance->BgAudioSource->volume, setting * StartUpScene::kMenuMusicVolume);
  }
}

TEST_F(MenuTest, LeavingTheMenuMarksTheNextStartForTheIntro) {
  Boot([](SettingsStore& s) {
    Accepted(s);
    s.SetInt("SpeedMeter", 2);
  });
  EXPECT_EQ(Int("SpeedMeter"), 2);
  SceneManager::LoadScene(0);
  Frames(2);
  EXPECT_EQ(Int("SpeedMeter"), 1);
}

TEST_F(MenuTest, TheFillerImageTakesItsStoredFill) {
  Boot([](SettingsStore& s) {
    Accepted(s);
    s.SetFloat("fillerImg", 0.4f);
  });
  EXPECT_FLOAT_EQ(menu().pages.fillerImg->GetComponent<Image>()->fillAmount, 0.4f);
}

TEST_F(MenuTest, StartUpSendsTheMenuEventAndKeepsTheScreenOn) {
  Boot([](SettingsStore& s) { Accepted(s); });
  EXPECT_TRUE(Device::keepScreenOn());
  const auto& events = AnalyticsService::Events();
  EXPECT_NE(std::find(events.begin(), events.end(), "MainMenu"), events.end());
}

// Accept, tap the intro: the engine sound, the welcome panel at the animation's end, music 4 s
// after the tap and the calendar a second later, the first time only.
TEST_F(MenuTest, WelcomeSequenceOpensTheCalendarOnceAfterThePrompt) {
  Boot();
  MenuManger& m = menu();
  Tap(Find("Canvas/PrivacyPanel/Card/Accept"));
  EXPECT_EQ(store().GetString("PRIVACY"), "Yes");
  EXPECT_EQ(Int("reward_panel"), 1);
  EXPECT_FALSE(Shown(m.pages.PrivacyPanel));
  ASSERT_TRUE(Shown(m.pages.speedMeter));

  Tap(m.pages.speedMeter);
  EXPECT_TRUE(Played("EngineClip"));
  EXPECT_FALSE(Shown(m.pages.hand));
  EXPECT_FALSE(m.pages.speedMeter->GetComponent<Button>()->interactable);  // it starts once
  Seconds(3.0);
  EXPECT_FALSE(Shown(m.pages.speedMeter));  // the animation's end hid it ...
  EXPECT_TRUE(Shown(m.pages.wellcome_panel));  // ... and showed the welcome panel
  EXPECT_FALSE(Played("MenuMusic"));
  Seconds(1.1);
  EXPECT_FALSE(Shown(m.pages.wellcome_panel));
  EXPECT_TRUE(Played("MenuMusic"));
  EXPECT_FALSE(Shown(m.offers.RewardPanel));
  Seconds(1.1);
  EXPECT_TRUE(Shown(m.offers.RewardPanel));
  EXPECT_TRUE(RewardCalendar::Manager().isOpen());
  EXPECT_EQ(Int("reward_panel"), 2);

  Restart([](SettingsStore& s) { s.SetInt("SpeedMeter", 1); });
  ASSERT_TRUE(Shown(menu().pages.speedMeter));
  Tap(menu().pages.speedMeter);
  Seconds(6.0);
  EXPECT_FALSE(Shown(menu().pages.wellcome_panel));
  EXPECT_FALSE(Shown(menu().offers.RewardPanel));
}

// The intro answers the press on the frame it lands: its hint goes and the needle is already
// on its way up the dial a tenth of a second later.
TEST_F(MenuTest, TheIntroAnswersItsPressAtOnce) {
  Boot();
  Tap(Find("Canvas/PrivacyPanel/Card/Accept"));
  GameObject* hint = Find("Canvas/speedMeter/Hint");
  GameObject* needle = Find("Canvas/speedMeter/Needle");
  ASSERT_TRUE(hint && needle);
  ASSERT_TRUE(hint->activeInHierarchy());
  const float rest = needle->transform().localEulerAngles().z;
  Tap(menu().pages.speedMeter);
  EXPECT_FALSE(hint->activeInHierarchy());
  Seconds(0.1);
  EXPECT_LT(needle->transform().localEulerAngles().z, rest - 10.0f);
}

struct WelcomeCloseCase {
  const char* name;
  Key key;  // Key::Unknown: a tap on the card's button
};

class WelcomeCloseTest : public MenuTest, public ::testing::WithParamInterface<WelcomeCloseCase> {};

// The welcome card goes at once by its button, by Enter or Space on the focus, or by Escape;
// what its own end does (the music, the calendar a second later) happens once, not again when
// the card's time would have run out.
TEST_P(WelcomeCloseTest, TheCardClosesAtOnceAndItsEndRunsOnce) {
  Boot();
  MenuManger& m = menu();
  Tap(Find("Canvas/PrivacyPanel/Card/Accept"));
  Tap(m.pages.speedMeter);
  Seconds(2.8);
  ASSERT_TRUE(Shown(m.pages.wellcome_panel));
  GameObject* button = Find("Canvas/wellcome_panel/Card/Close");
  ASSERT_TRUE(button);
  ASSERT_EQ(UiSystem::Find()->focus().focused(), button) << "the focus is on the card's button";

  const Key key = GetParam().key;
  if (key == Key::Unknown) {
    Tap(button);
  } else {
    Input::SetKey(key, true);
    Frames(1);
    Input::SetKey(key, false);
    Frames(1);
  }
  EXPECT_FALSE(Shown(m.pages.wellcome_panel));
  EXPECT_TRUE(Played("MenuMusic"));
  Seconds(1.1);
  EXPECT_TRUE(Shown(m.offers.RewardPanel));
  Seconds(2.0);
  const auto sounds = Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "MenuMusic"), 1);
  EXPECT_EQ(Int("reward_panel"), 2);
}

INSTANTIATE_TEST_SUITE_P(Ways, WelcomeCloseTest,
                         ::testing::Values(WelcomeCloseCase{"Tap", Key::Unknown}, WelcomeCloseCase{"Enter", Key::Return},
                                           WelcomeCloseCase{"Space", Key::Space},
                                           WelcomeCloseCase{"Escape", Key::Escape}),
                         [](const ::testing::TestParamInfo<WelcomeCloseCase>& info) { return info.param.name; });

}  // namespace parkade::test
