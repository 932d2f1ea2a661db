// The daily-reward calendar and its car, coin rewards, the special offer and the settings page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/DailyRewardPopup.h"
#include "menu/MenuFixture.h"
#include "menu/MenuUi.h"
#include "platform/ads/AdNetwork.h"
#include "platform/anim/Animator.h"
#include "platform/calendar/RewardCalendar.h"
#include "platform/device/Device.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleSettings.h"

namespace parkade::test {

namespace {
class OffersTest : public MenuTest {
 protected:
  void SetUp() override {
    // Tests start in a booted menu, past the privacy prompt. A test that needs other stored values
    // calls Restart.
    Boot([](SettingsStore& s) { Accepted(s); });
  }
  // Reads the label, not the store. The label lags behind "TotalCoins" while it counts, so tests
  // let 0.6 s pass before comparing it.
  std::string Balance() const { return MenuUi::ChildLabel(menu().pages.CoinsMain, 0)->text; }
  DailyRewardPopup& Popup() const { return *menu().offers.CP; }
  // Days are counted from 1 here, while dayButtons and the calendar's days() start at 0.
  Button& Day(int day) const { return *Popup().dayButtons[day - 1]; }
  // A rewarded video of `kind` from the menu, watched to its end.
  void WatchVideo(int kind) {
    AdNetwork::Agent().SetFill(true);
    // With fill switched on, a video still needs a few frames to become ready before it can be
    // shown.
    Frames(2);
    menu().ShowRewarded(kind);
    // A failed ASSERT leaves this helper but not the calling test, which then goes on to its own
    // checks.
    ASSERT_TRUE(AdNetwork::Agent().WatchRewardedToEnd());
    Frames(2);
  }
};
}  // namespace

TEST_F(OffersTest, TheCalendarsCarRewardUnlocksCarOneOnlyTheFirstTime) {
  menu().btnDailyRewards();
  ASSERT_TRUE(Shown(menu().offers.RewardPanel));
  menu().RewaedCar_fun();
  // "REWARD" counts the claims, and that count separates the first call from the later ones.
  EXPECT_EQ(Int("REWARD"), 1);
  EXPECT_EQ(Int("Car_1_Unlock"), 5);
  // The first claim leaves the calendar open with the unlock dialog showing; the second one closes
  // the calendar and shows no dialog.
  EXPECT_TRUE(Shown(menu().offers.RewardPanel));
  EXPECT_TRUE(Shown(menu().garage.UnloclkDialogBox));
  // The dialog closes by itself after two seconds; the extra tenth is margin.
  Seconds(2.1);
  EXPECT_FALSE(Shown(menu().garage.UnloclkDialogBox));
  menu().RewaedCar_fun();
  EXPECT_EQ(Int("REWARD"), 2);
  EXPECT_FALSE(Shown(menu().offers.RewardPanel));
}

// Only today's tile takes a press, and only once its wait is over; it pays its coins once.
TEST_F(OffersTest, CalendarTilesPayTodaysCoinsOnce) {
  // The same calendar the popup shows, so its clock and day can be driven from here.
  RewardCalendar& calendar = RewardCalendar::Manager();
  menu().btnDailyRewards();
  EXPECT_TRUE(Day(1).interactable);
  for (int d = 2; d <= 7; ++d) EXPECT_FALSE(Day(d).interactable) << "day " << d;
  Tap(&Day(1).gameObject());
  // The amounts are taken from the calendar's own table, so changing a reward does not break the
  // test.
  EXPECT_EQ(Int("TotalCoins"), calendar.days()[0].coins);
  EXPECT_TRUE(Played("Coin_Count")) << "a claim sounds";
  EXPECT_TRUE(Played("MenuTap")) << "so does the tap";
  Seconds(0.6);
  EXPECT_EQ(Balance(), std::to_string(calendar.days()[0].coins));
  // The day moves on at the claim, but tile 2 stays locked until the wait is over: the current day
  // alone does not make a tile pressable.
  EXPECT_EQ(calendar.currentDay(), 2);
  EXPECT_FALSE(Day(1).interactable);
  EXPECT_FALSE(Day(2).interactable);  // tomorrow
  EXPECT_TRUE(Day(1).transform().GetChild(DailyRewardPopup::kClaimedChild)->gameObject().activeSelf());

  // This moves the calendar's clock but not the engine's, so the panel needs running time
  // afterwards to see the change.
  calendar.AdvanceClock(24 * 3600);
  Seconds(1.1);  // the open panel notices the wait is over
  EXPECT_TRUE(Day(2).interactable);
  Tap(&Day(2).gameObject());
  EXPECT_EQ(Int("TotalCoins"), calendar.days()[0].coins + calendar.days()[1].coins);
}

TEST_F(OffersTest, TheSeventhDayGivesTheCar) {
  RewardCalendar& calendar = RewardCalendar::Manager();
  menu().btnDailyRewards();
  // The order within a round matters: claim, let a day pass, then give the panel time to unlock
  // the next tile. Without the last step the next tap would meet a locked button.
  for (int d = 1; d <= 6; ++d) {
    Tap(&Day(d).gameObject());
    calendar.AdvanceClock(24 * 3600);
    Seconds(1.1);
  }
  // Read after six claims, so the comparison below shows that day seven pays a car and no coins.
  const int coins = Int("TotalCoins");
  Tap(&Day(7).gameObject());
  EXPECT_EQ(Int("Car_1_Unlock"), 5);
  EXPECT_EQ(Int("TotalCoins"), coins);
  EXPECT_EQ(calendar.currentDay(), 1);  // the week starts again
}

TEST_F(OffersTest, CoinRewardsAddAndTheDisplayFollows) {
  menu().Coin_fun(250);
  EXPECT_EQ(Int("TotalCoins"), 250);
  // The balance has no floor at zero: 250 - 400 is stored as -150, and the label shows the minus
  // sign.
  menu().Coin_fun(-400);
  EXPECT_EQ(Int("TotalCoins"), -150);
  Seconds(0.6);
  EXPECT_EQ(Balance(), "-150");
  // Video kind 4 pays 1000: -150 + 1000 = 850.
  WatchVideo(4);
  EXPECT_EQ(Int("TotalCoins"), 850);
  Seconds(0.6);
  EXPECT_EQ(Balance(), "850");
}

// The display counts to a new balance through the numbers between, and lands on it exactly.
TEST_F(OffersTest, TheCoinDisplayCountsToTheNewBalance) {
  menu().Coin_fun(1000);
  std::vector<int> seen;
  for (int i = 0; i < 40; ++i) {
    Frames(1);
    // stoi throws if the label ever holds something that does not start with a number.
    seen.push_back(std::stoi(Balance()));
  }
  EXPECT_EQ(seen.back(), 1000);
  int between = 0;
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Both ends are excluded, so a label that jumped straight from 0 to 1000 would count nothing
    // and miss the ten required below.
    if (seen[i] > 0 && seen[i] < 1000) ++between;
    if (i > 0) {
      // Rising or standing still is allowed, falling back is not: the count must not overshoot and
      // return.
      EXPECT_GE(seen[i], seen[i - 1]) << "frame " << i;
    }
  }
  EXPECT_GE(between, 10);
  // The count also runs downwards: 1000 - 300 = 700.
  menu().Coin_fun(-300);
  Seconds(0.6);
  EXPECT_EQ(Balance(), "700");
}

TEST_F(OffersTest, TwoVideosOfTheSpecialOfferGiveItsCar) {
  // The button's animation rests while the offer is open and runs again once it has closed.
  Animator* attention = menu().offers.SpecialBtn->GetComponent<Animator>();
  Tap(menu().offers.SpecialBtn);
  EXPECT_TRUE(Played("StoreSound"));
  ASSERT_TRUE(Shown(menu().offers.SpecialOffer));
  EXPECT_FALSE(attention->enabled());
  // Video kind 5 adds to the offer's count instead of the coins. After the first one the car is
  // still locked and the offer stays open.
  WatchVideo(5);
  EXPECT_EQ(Int("SpecialOffer"), 1);
  EXPECT_EQ(menu().pages.SpecialTxt->text, "1");
  EXPECT_EQ(Int("Car_8_Unlock"), 0);
  EXPECT_TRUE(Shown(menu().offers.SpecialOffer));
  WatchVideo(5);
  EXPECT_EQ(Int("SpecialOffer"), 2);
  EXPECT_EQ(menu().pages.SpecialTxt->text, "2");
  EXPECT_EQ(Int("Car_8_Unlock"), 5);
  EXPECT_FALSE(Shown(menu().offers.SpecialOffer));
  EXPECT_TRUE(attention->enabled());
  EXPECT_TRUE(Shown(menu().garage.UnloclkDialogBox));
  Seconds(2.1);
  EXPECT_FALSE(Shown(menu().garage.UnloclkDialogBox));
  // With the count at two the offer is used up, and asking for it again opens nothing.
  menu().SpecialOffer_fun();
  EXPECT_FALSE(Shown(menu().offers.SpecialOffer));
}

TEST_F(OffersTest, AVideoClosedEarlyPaysNothing) {
  AdNetwork::Agent().SetFill(true);
  Frames(2);
  menu().ShowRewarded(4);
  // Closed before its end; watched through, the same kind pays 1000 coins.
  AdNetwork::Agent().CloseOpenAd();
  Frames(2);
  EXPECT_EQ(Int("TotalCoins"), 0);
}

TEST_F(OffersTest, OfflineTheVideoButtonsShowTheNoticeForTwoSeconds) {
  // A value other than zero, so that the check below can tell an untouched count from one that was
  // reset or raised.
  store().SetInt("RewardedAd", 3);
  Device::SetForcedOffline(true);
  Tap(menu().pages.WatchVideoBtn);
  EXPECT_TRUE(Shown(menu().ads.InternetDialog));
  EXPECT_EQ(Int("RewardedAd"), 3);
  Seconds(2.1);
  EXPECT_FALSE(Shown(menu().ads.InternetDialog));
  // The flag is static and outlives the test, so it must be cleared or later tests would run
  // offline.
  Device::SetForcedOffline(false);
}

// Online with no video ready, the button says so instead of doing nothing; offline again the
// notice speaks of the connection.
TEST_F(OffersTest, WithNoVideoReadyTheButtonSaysSo) {
  AdNetwork::Agent().SetFill(false);
  Frames(2);
  Tap(menu().pages.WatchVideoBtn);
  GameObject* dialog = menu().ads.InternetDialog.get();
  ASSERT_TRUE(Shown(dialog));
  // The label is looked up once and read again after the second press: one dialog serves both
  // messages, and its text has to be set anew at each showing.
  const Text* text = dialog->transform().Find("Text")->GetComponent<Text>();
  EXPECT_EQ(text->text, "no video available right now");
  EXPECT_EQ(Int("TotalCoins"), 0);
  Seconds(2.1);
  EXPECT_FALSE(Shown(dialog));
  Device::SetForcedOffline(true);
  Tap(menu().pages.WatchVideoBtn);
  EXPECT_EQ(text->text, "No internet connection");
  Device::SetForcedOffline(false);
}

struct ControlCase {
  int value;
  int lit;  // which choice shows its markers (-1: none changed)
};

// WithParamInterface adds the parameter without a second Test base, which TestWithParam would
// bring in next to OffersTest.
class ControlTypeTest : public OffersTest, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ControlTypeTest, TheChoiceIsStoredAndMarked) {
  const ControlCase c = GetParam();
  // Begins from a known choice, so a value outside 0 to 2 has marks it can leave alone.
  menu().Control_fun(1);
  menu().Control_fun(c.value);
  // Values such as 5 and -2 are stored as given, although they match no choice.
  EXPECT_EQ(Int("ControlType"), c.value);
  // The array order is the stored value: 0 arrows, 1 wheel, 2 tilt.
  const Ref<GameObject>* choices[3] = {&menu().settings.Arrowbtn, &menu().settings.Steeringbtn, &menu().settings.Tiltbtn};
  const int lit = c.lit < 0 ? 1 : c.lit;  // another value leaves the wheel marked
  for (int i = 0; i < 3; ++i)
    for (int child : {0, 1}) EXPECT_EQ((*choices[i])->transform().GetChild(child)->gameObject().activeSelf(), i == lit);
}

INSTANTIATE_TEST_SUITE_P(Values, ControlTypeTest,
                         ::testing::Values(ControlCase{0, 0}, ControlCase{1, 1}, ControlCase{2, 2}, ControlCase{5, -1},
                                           ControlCase{-2, -1}),
                         [](const ::testing::TestParamInfo<ControlCase>& i) {
                           // A minus sign is not allowed in a test name, so it is spelled out.
                           return i.param.value < 0 ? "Minus" + std::to_string(-i.param.value) : "Type" + std::to_string(i.param.value);
                         });

TEST_F(OffersTest, TheStoredControlTypeIsShownAtStart) {
  Restart([](SettingsStore& s) { s.SetInt("ControlType", 2); });
  EXPECT_TRUE(menu().settings.Tiltbtn->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_FALSE(menu().settings.Arrowbtn->transform().GetChild(0)->gameObject().activeSelf());
  // The stored choice must reach the vehicle controls as well as the markers.
  EXPECT_EQ(VehicleSettings::mobileController(), VehicleSettings::MobileController::Gyro);
}

TEST_F(OffersTest, VolumeSlidersStoreWhatTheyAreSetTo) {
  menu().Setting_fun();
  menu().pages.MySlider->set_value(0.3f);
  // Zero is a real setting: after the restart the slider must stand at 0 and not at some default.
  menu().pages.mucicSlider->set_value(0.0f);
  EXPECT_FLOAT_EQ(store().GetFloat("SliderValue"), 0.3f);
  EXPECT_FLOAT_EQ(store().GetFloat("MusicValue"), 0.0f);
  // The restart keeps the store but builds a new menu, so the sliders are fetched through menu()
  // again.
  Restart();
  EXPECT_FLOAT_EQ(menu().pages.MySlider->value(), 0.3f);
  EXPECT_FLOAT_EQ(menu().pages.mucicSlider->value(), 0.0f);
}

}  // namespace parkade::test
