// The garage: browsing, the lock display, buying, the automatic unlocks and the buyers counter.
#include <gtest/gtest.h>

#include <string>

#include "content/MenuContent.h"
#include "core/StoreKeys.h"
#include "menu/BuyCars.h"
#include "menu/MenuFixture.h"
#include "menu/MenuUi.h"
#include "platform/anim/UiAnimation.h"
#include "platform/ui/Text.h"

namespace parkade::test {

namespace {
// Runs the garage from a prepared store and compares what the player sees with what is stored.
// Open() sets the keys before the menu starts, because the unlocks for passed levels and the saved
// car are worked out at that moment; tests that need a later change write the store directly or
// call Restart(). Browsing onto an unlocked car already stores it in CarON, so moving through the
// garage changes state as well as the view.
class GarageTest : public MenuTest {
 protected:
  void Open(const Prepare& extra = {}) {
    Boot([&](SettingsStore& s) {
      Accepted(s);
      if (extra) extra(s);
    });
    menu().Grage_fun();
  }
  // Browses forward to car `car`.
  void BrowseTo(int car) {
    while (menu().garage.currentCar() != car) menu().Next_fun();
  }
  int ShownCars() const {
    int n = 0;
    for (const auto& c : menu().garage.TotalCars) n += Shown(c) ? 1 : 0;
    return n;
  }
  std::string LevelInfo() const { return menu().garage.CarUnlockLevelInfoText->text; }
  std::string Price() const { return MenuUi::LabelOf(menu().garage.CarUnlockCoinText)->text; }
  // This is the label, which counts towards a new balance over time, so it can lag behind the
  // stored TotalCoins.
  std::string Balance() const { return MenuUi::ChildLabel(menu().pages.CoinsMain, 0)->text; }
  // Takes prices and levels from the game's own tables, so the tests follow when those numbers
  // change.
  static int Economy(int car, bool price) {
    return price ? MenuContent::Cars()[car].price : MenuContent::Cars()[car].unlockLevel;
  }
};
}  // namespace

TEST_F(GarageTest, ArrowsWrapAroundTheTenCars) {
  Open();
  ASSERT_EQ(menu().garage.currentCar(), 0);
  menu().Pre_fun();
  EXPECT_EQ(menu().garage.currentCar(), 9);
  EXPECT_TRUE(Shown(menu().garage.TotalCars[9]));
  EXPECT_EQ(ShownCars(), 1);
  menu().Next_fun();
  EXPECT_EQ(menu().garage.currentCar(), 0);
  menu().Next_fun();
  EXPECT_EQ(menu().garage.currentCar(), 1);
  EXPECT_EQ(ShownCars(), 1);
  const CarPlacement& place = menu().garage.VehiclePostion[1];
  EXPECT_EQ(menu().garage.TotalCars[1]->transform().position(), place.position);
}

TEST_F(GarageTest, ThePressedArrowPulsesForABeat) {
  Open();
  GameObject* next = Find("Canvas/MainMenuPanel/grageSelectionItems/CarArrows/NextBtn");
  GameObject* previous = Find("Canvas/MainMenuPanel/grageSelectionItems/CarArrows/PreBtn");
  Tap(next);
  EXPECT_EQ(menu().garage.currentCar(), 1);
  EXPECT_TRUE(next->GetComponent<UiAnimation>()->isPlaying());
  EXPECT_FALSE(previous->GetComponent<UiAnimation>()->isPlaying());
  Seconds(0.4);
  EXPECT_FALSE(next->GetComponent<UiAnimation>()->isPlaying());
  // The pulse must end at exactly full size, or a press would leave the arrow scaled.
  EXPECT_EQ(next->transform().localScale(), glm::vec3(1.0f));
}

// A locked car tells how it unlocks; the stored selection stays the last unlocked car seen.
TEST_F(GarageTest, LockedCarsShowLevelAndPriceAndKeepTheSelection) {
  Open();
  EXPECT_EQ(Int("CarON"), 0);
  EXPECT_TRUE(Shown(menu().garage.CarSelectButton));
  EXPECT_FALSE(Shown(menu().garage.CarButtonUnlock));
  for (int car = 1; car < 10; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    menu().Next_fun();
    EXPECT_EQ(LevelInfo(), "Unlock car after " + std::to_string(Economy(car, false)) + " level");
    EXPECT_EQ(Price(), std::to_string(Economy(car, true)) + " Coins");
    EXPECT_FALSE(Shown(menu().garage.CarSelectButton));
    EXPECT_TRUE(Shown(menu().garage.CarButtonUnlock));
    EXPECT_TRUE(Shown(menu().garage.CarUnlockInfo));
    EXPECT_TRUE(Shown(menu().garage.CarLockImage));
    EXPECT_EQ(Int("CarON"), 0);
  }
  menu().TopBack_fun();
  EXPECT_EQ(Int("CarON"), 0);
}

struct BuyCase {
  const char* name;
  int car;
  int balanceOverPrice;  // the balance is price + this (or this alone when absolute)
  bool absolute;
  bool bought;
};

class BuyCarTest : public GarageTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(BuyCarTest, BuyingChecksTheBalanceFirst) {
  const BuyCase c = GetParam();
  const int price = Economy(c.car, true);
  // With `absolute` the price plays no part: OneCoinShort starts at the price less 1,
  // NegativeBalance at exactly -40.
  const int balance = c.absolute ? c.balanceOverPrice : price + c.balanceOverPrice;
  Open([&](SettingsStore& s) { s.SetInt("TotalCoins", balance); });
  BrowseTo(c.car);
  menu().btnUnlockCar();
  EXPECT_EQ(Int(StoreKeys::CarUnlock(c.car)), c.bought ? 5 : 0);
  EXPECT_EQ(Int("TotalCoins"), c.bought ? balance - price : balance);
  Seconds(0.6);  // the display counts to the new balance
  EXPECT_EQ(Balance(), std::to_string(Int("TotalCoins")));
  // lockCarPanel is the answer to a refused purchase, UnloclkDialogBox to a successful one, so
  // exactly one of them shows.
  EXPECT_EQ(Shown(menu().garage.lockCarPanel), !c.bought);
  EXPECT_EQ(Shown(menu().garage.UnloclkDialogBox), c.bought);
  EXPECT_EQ(Int("CarON"), c.bought ? c.car : 0);
  EXPECT_EQ(Shown(menu().garage.CarSelectButton), c.bought);
  if (c.bought) {
    // Together with the 0.6 s above, the dialog must have closed by itself 2.7 s after the
    // purchase.
    Seconds(2.1);
    EXPECT_FALSE(Shown(menu().garage.UnloclkDialogBox));
  }
}

std::string BuyName(const ::testing::TestParamInfo<BuyCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Balances, BuyCarTest,
                         ::testing::Values(BuyCase{"ExactlyThePrice", 1, 0, false, true},
                                           BuyCase{"OneCoinShort", 2, -1, false, false},
                                           BuyCase{"PlentyLeftOver", 9, 777, false, true},
                                           BuyCase{"NegativeBalance", 1, -40, true, false}),
                         BuyName);

TEST_F(GarageTest, BuyingTheSpecialOfferCarRestartsTheOffer) {
  Open([&](SettingsStore& s) {
    // PassLevel stays unset, so car 8 is still locked after the start and it is the purchase that
    // resets the offer.
    s.SetInt("TotalCoins", Economy(8, true));
    s.SetInt("SpecialOffer", 1);
  });
  BrowseTo(8);
  menu().btnUnlockCar();
  EXPECT_EQ(Int("Car_8_Unlock"), 5);
  EXPECT_EQ(Int("SpecialOffer"), 0);
}

TEST_F(GarageTest, TheFreeCarCannotBeBought) {
  Open([](SettingsStore& s) { s.SetInt("TotalCoins", 100); });
  // No browsing took place, so car 0 is current. The press must neither charge for it nor report
  // too few coins.
  menu().btnUnlockCar();
  EXPECT_EQ(Int("TotalCoins"), 100);
  EXPECT_FALSE(Shown(menu().garage.lockCarPanel));
}

// Passed levels unlock a car at the next menu start, not while playing.
TEST_F(GarageTest, PassedLevelsUnlockCarsAtTheNextStart) {
  const int level = Economy(3, false);
  Open([&](SettingsStore& s) { s.SetInt("PassLevel", level - 1); });
  EXPECT_EQ(Int("Car_3_Unlock"), 0);
  // Car 2's level comes from the table, so its expected state is worked out: it is unlocked if one
  // level below car 3's is enough for it.
  EXPECT_EQ(Int("Car_2_Unlock"), level - 1 >= Economy(2, false) ? 5 : 0);
  store().SetInt("PassLevel", level);
  EXPECT_EQ(Int("Car_3_Unlock"), 0);
  // Starts again on the same data folder with no keys prepared, so the unlock comes from the
  // PassLevel stored above.
  Restart();
  EXPECT_EQ(Int("Car_3_Unlock"), 5);
  EXPECT_EQ(Int("Car_4_Unlock"), 0);
  menu().Grage_fun();
  BrowseTo(3);
  EXPECT_TRUE(Shown(menu().garage.CarSelectButton));
  EXPECT_EQ(Int("CarON"), 3);
}

// At every start past car 8's level the offer count goes back to 0, after its label was filled.
TEST_F(GarageTest, TheSpecialOfferCarsLevelRestartsTheOfferAtEveryStart) {
  Open([&](SettingsStore& s) {
    // Reaching the level exactly is enough; no further level has to be passed.
    s.SetInt("PassLevel", Economy(8, false));
    s.SetInt("SpecialOffer", 2);
  });
  EXPECT_EQ(Int("Car_8_Unlock"), 5);
  EXPECT_EQ(Int("SpecialOffer"), 0);
  EXPECT_EQ(menu().pages.SpecialTxt->text, "2");
}

// The stored car is shown at start; a value only a damaged store holds shows car 0.
TEST_F(GarageTest, TheStoredCarIsShownAtStart) {
  Open([](SettingsStore& s) {
    s.SetInt("CarON", 6);
    s.SetInt("Car_6_Unlock", 5);
  });
  EXPECT_EQ(menu().garage.currentCar(), 6);
  EXPECT_TRUE(Shown(menu().garage.TotalCars[6]));
  // The store still holds 6 from the first start; the callback overwrites it before the menu
  // starts. Cars end at 9, so 41 matches none.
  Restart([](SettingsStore& s) { s.SetInt("CarON", 41); });
  EXPECT_EQ(menu().garage.currentCar(), 0);
  EXPECT_TRUE(Shown(menu().garage.TotalCars[0]));
}

// Each showing of the buyers counter adds 2 to it and counts up to the new value.
TEST_F(GarageTest, TheBuyersCounterClimbsTwoEachTimeItIsShown) {
  Boot();  // a fresh install: the counter starts at 46542
  AcceptAndSkipIntro();
  menu().Grage_fun();
  Text* label = Find("Canvas/MainMenuPanel/grageSelectionItems/CarUnlockInfo/Buyers/Count")->GetComponent<Text>();
  menu().Next_fun();
  // 46542 + 2 is stored at once, while the label still has to count up. Car 1 is locked, which is
  // what brings up the info panel.
  EXPECT_EQ(Int("totalBuyCars"), 46544);
  Frames(1);
  Seconds(0.03);
  // Caught partway through the count from 46542 to 46544; a label that jumped straight to the end
  // would fail here.
  EXPECT_EQ(label->text, "46543");
  Seconds(0.1);
  EXPECT_EQ(label->text, "46544");
  menu().Pre_fun();  // car 0: the info hides
  menu().Next_fun();
  // Hiding the panel and showing it again counts as a new showing, so 46544 goes to 46546.
  EXPECT_EQ(Int("totalBuyCars"), 46546);
  Seconds(0.2);
  EXPECT_EQ(label->text, "46546");
}

}  // namespace parkade::test
