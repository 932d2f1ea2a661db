// Paints, skins and rims: the presets, the preview of a locked choice, unlocking by coins or
// video, and the look on the shared materials the driving scenes build their cars with.
#include <gtest/gtest.h>

#include <string>

#include "core/StoreKeys.h"
#include "menu/MenuFixture.h"
#include "platform/ads/AdNetwork.h"

namespace parkade::test {

namespace {
// Chooses paints, skins and rims through the menu's calls or a tap, then compares places that must
// agree: the stored keys, the marks on the buttons and the textures on the shared materials. Each
// test opens the garage on a fresh install with car 0 on display, so tests that don't browse work
// on that car. Material checks are skipped when the car templates are missing; store and button
// checks need no templates.
class LookTest : public MenuTest {
 protected:
  void Open(int coins = 0) {
    Boot();  // a fresh install: the presets are written
    AcceptAndSkipIntro();
    store().SetInt("TotalCoins", coins);
    menu().Grage_fun();
  }
  // Steps forward only and wraps after car 9, so going from 3 to 1 passes 9 and 0. A number
  // outside 0 to 9 would never match and the loop would not end.
  void BrowseTo(int car) {
    while (menu().garage.currentCar() != car) menu().Next_fun();
  }
  CarCustomisation& look() const { return menu().look; }
  // Indexes without a check, so callers first make sure the material list is not empty. Comparing
  // the returned pointers asks for the same texture object, not merely equal pixels.
  std::shared_ptr<Texture> Body(int car) const { return look().CarsMat[car]->mainTexture; }
  std::shared_ptr<Texture> Rim(int car) const { return look().carsRimsMat[car]->mainTexture; }
  // A colour number stands for one of two textures, depending on which set the car uses: for car
  // 4, colour 2 is CarTextures2[2].
  std::shared_ptr<Texture> Finish(int car, int colour) const {
    return (CarCustomisation::UsesSecondTextureSet(car) ? look().CarTextures2 : look().CarTextures1)[colour];
  }
  // Reads the child's own flag, not its visibility on screen, so marks can be checked while their
  // panel is closed. The button must have a child of that name.
  bool ChildShown(const Ref<GameObject>& button, const char* name) const {
    return button->transform().Find(name)->gameObject().activeSelf();
  }
  bool ChildShown(const Ref<GameObject>& button, int index) const {
    return button->transform().GetChild(index)->gameObject().activeSelf();
  }
  bool GarageButtonsLive() const {
    return ButtonLive(menu().garage.CarSelectButton) && ButtonLive(menu().garage.CarButtonUnlock);
  }
  bool GarageButtonsInert() const {
    return !ButtonLive(menu().garage.CarSelectButton) && !ButtonLive(menu().garage.CarButtonUnlock);
  }
};

// The index is the car, the value its colour from 0 to 19. Values from 10 up are skins, so cars 0,
// 3, 7 and 8 start with a skin and the others with a paint.
constexpr int kPreset[10] = {18, 1, 2, 15, 4, 5, 6, 11, 19, 9};
}  // namespace

TEST_F(LookTest, EachCarWearsItsPresetFinishAndRim) {
  Open();
  if (look().CarsMat.empty()) GTEST_SKIP() << "the car templates are not installed";
  for (int car = 0; car < 10; ++car) {
    SCOPED_TRACE("car " + std::to_string(car));
    BrowseTo(car);
    EXPECT_EQ(Body(car), Finish(car, kPreset[car]));
    EXPECT_EQ(Rim(car), look().RimsTexture[car]);
  }
}

TEST_F(LookTest, ButtonsShowWhichFinishesAreUnlockedAndChosen) {
  Open();
  BrowseTo(3);
  look().Skin_fun(menu());
  for (int c = 0; c < 20; ++c) {
    SCOPED_TRACE("colour " + std::to_string(c));
    const Ref<GameObject>& button = look().Colorsbtn_[c];
    // The chosen mark sits at a different child position on the two kinds of button: index 2 on
    // paints 0 to 9, index 0 on skins 10 to 19.
    const int marker = c < 10 ? 2 : 0;
    EXPECT_EQ(ChildShown(button, "Lock"), c != 15);
    EXPECT_EQ(ChildShown(button, marker), c == 15);
  }
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(ChildShown(look().Rimsbtn_[r], "Lock"), r != 3);
    EXPECT_EQ(ChildShown(look().Rimsbtn_[r], 1), r == 3);
  }
}

// A locked paint goes on the body 0.1 s after it was chosen, and closing the pop-up puts the
// stored one back.
TEST_F(LookTest, ALockedPaintIsTriedOnAndTakenOffAgain) {
  Open();
  if (look().CarsMat.empty()) GTEST_SKIP() << "the car templates are not installed";
  BrowseTo(4);
  menu().setCarColor(2);
  EXPECT_TRUE(Shown(look().UnlockColorPopUp));
  EXPECT_FALSE(Shown(look().UnlockSkinPopUp));
  EXPECT_TRUE(GarageButtonsInert());
  EXPECT_EQ(Body(4), Finish(4, 4));
  Seconds(0.15);
  EXPECT_EQ(Body(4), look().CarTextures2[2]);
  // The preview changes the material alone; the stored colour stays 4, which is what closing the
  // pop-up goes back to.
  EXPECT_EQ(Int(StoreKeys::ColorNO(4)), 4);
  menu().HideColorPopUP_fun();
  EXPECT_EQ(Body(4), Finish(4, 4));
  EXPECT_TRUE(GarageButtonsLive());
}

struct PopUpCase {
  int colour;
  bool skinPopUp;
};

class PopUpChoiceTest : public LookTest, public ::testing::WithParamInterface<PopUpCase> {};

TEST_P(PopUpChoiceTest, SkinsOpenTheSkinPopUp) {
  Open();
  menu().setCarColor(GetParam().colour);  // car 0: everything but colour 18 is locked
  EXPECT_EQ(Shown(look().UnlockSkinPopUp), GetParam().skinPopUp);
  EXPECT_EQ(Shown(look().UnlockColorPopUp), !GetParam().skinPopUp);
  // The purchase calls take no colour number, so the menu has to remember the pressed one until
  // the pop-up is answered.
  EXPECT_EQ(look().tmpColor(), GetParam().colour);
}

// Colours 9 and 10 lie on either side of the border between paints and skins. Colour 18 can't be a
// case, because car 0 already owns it and no pop-up would open.
INSTANTIATE_TEST_SUITE_P(Ids, PopUpChoiceTest,
                         ::testing::Values(PopUpCase{0, false}, PopUpCase{9, false}, PopUpCase{10, true},
                                           PopUpCase{12, true}, PopUpCase{19, true}),
                         [](const ::testing::TestParamInfo<PopUpCase>& i) { return "Colour" + std::to_string(i.param.colour); });

TEST_F(LookTest, AnUnlockedFinishIsChosenAtOnce) {
  Open();
  // 5 marks a finish as unlocked. It is written after the garage opened, so the press must go by
  // the store and not by the lock drawn on the button earlier.
  store().SetInt(StoreKeys::Color(7, 0), 5);
  menu().setCarColor(7);
  EXPECT_FALSE(Shown(look().UnlockColorPopUp));
  EXPECT_EQ(Int(StoreKeys::ColorNO(0)), 7);
  EXPECT_TRUE(ChildShown(look().Colorsbtn_[7], 2));
  EXPECT_FALSE(ChildShown(look().Colorsbtn_[7], "Lock"));
  if (!look().CarsMat.empty()) {
    EXPECT_EQ(Body(0), Finish(0, 7));
  }
}

// The coin buttons: 499 coins do nothing at all; 500 unlock and leave 0.
struct CoinCase {
  const char* name;
  int coins;
  const char* choose;  // "colour", "skin" or "rim"
  bool unlocked;
};

class CoinUnlockTest : public LookTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinUnlockTest, FiveHundredCoinsUnlockTheItem) {
  const CoinCase c = GetParam();
  Open(c.coins);
  const std::string what = c.choose;
  std::string key;
  Ref<GameObject> popUp;
  if (what == "colour") {
    menu().setCarColor(3);
    key = StoreKeys::Color(3, 0);
    popUp = look().UnlockColorPopUp;
    Tap(Find("Canvas/MainMenuPanel/UnlockColorPopUp/Coins"));
  } else if (what == "skin") {
    menu().setCarColor(14);
    key = StoreKeys::Color(14, 0);
    popUp = look().UnlockSkinPopUp;
    Tap(Find("Canvas/MainMenuPanel/UnlockSkinPopUp/Coins"));
  } else {
    menu().setCarRims(6);
    key = StoreKeys::Rims(6, 0);
    popUp = look().UnLockRimsPopUp;
    Tap(Find("Canvas/MainMenuPanel/UnLockRimsPopUp/Coins"));
  }
  // Unlocked finishes store 5 but unlocked rims store 7; an item still locked reads 0.
  EXPECT_EQ(Int(key), c.unlocked ? (what == "rim" ? 7 : 5) : 0);
  EXPECT_EQ(Int("TotalCoins"), c.unlocked ? c.coins - 500 : c.coins);
  EXPECT_EQ(Shown(popUp), !c.unlocked);
}

std::string CoinName(const ::testing::TestParamInfo<CoinCase>& info) { return info.param.name; }

// The pairs at 499 and 500 pin the price from both sides. Rim2000 must end at 1500, which shows
// that the price is subtracted and the balance not just cleared.
INSTANTIATE_TEST_SUITE_P(Items, CoinUnlockTest,
                         ::testing::Values(CoinCase{"Colour499", 499, "colour", false}, CoinCase{"Colour500", 500, "colour", true},
                                           CoinCase{"Skin499", 499, "skin", false}, CoinCase{"Skin500", 500, "skin", true},
                                           CoinCase{"Rim499", 499, "rim", false}, CoinCase{"Rim500", 500, "rim", true},
                                           CoinCase{"Rim2000", 2000, "rim", true}),
                         CoinName);

TEST_F(LookTest, APaintBoughtWithCoinsIsWornAtOnce) {
  Open(500);
  menu().setCarColor(3);
  menu().btnUnlockColorCoins();
  EXPECT_EQ(Int(StoreKeys::ColorNO(0)), 3);
  EXPECT_FALSE(ChildShown(look().Colorsbtn_[3], "Lock"));
  EXPECT_TRUE(GarageButtonsLive());
}

// A skin bought, with coins or with a video, is worn at once, as a bought paint is.
TEST_F(LookTest, ASkinBoughtIsWornAtOnce) {
  Open(500);
  menu().setCarColor(12);
  ASSERT_TRUE(Shown(look().UnlockSkinPopUp));
  menu().btnUnlockSkinCoins();
  EXPECT_EQ(Int("TotalCoins"), 0);
  EXPECT_TRUE(Played("CurrencyItemPurchase"));
  EXPECT_FALSE(Shown(look().UnlockSkinPopUp));
  EXPECT_EQ(Int(StoreKeys::Color(12, 0)), 5);
  EXPECT_EQ(Int(StoreKeys::ColorNO(0)), 12);
  EXPECT_FALSE(ChildShown(look().Colorsbtn_[12], "Lock"));
  EXPECT_TRUE(GarageButtonsLive());
  // The video's reward: the kind's two operations, as the ad manager calls them.
  menu().setCarColor(15);
  ASSERT_TRUE(Shown(look().UnlockSkinPopUp));
  // The coins are already spent, so this path must unlock without a price. The stored colour is
  // checked after both calls, so closing the pop-up must not undo the choice.
  menu().unlockSkin();
  menu().HideSkinsPopUp_fun();
  EXPECT_EQ(Int(StoreKeys::ColorNO(0)), 15);
  EXPECT_FALSE(Shown(look().UnlockSkinPopUp));
  EXPECT_TRUE(GarageButtonsLive());
}

TEST_F(LookTest, TheSkinPopUpsCloseControlClosesIt) {
  Open();
  menu().setCarColor(16);
  Tap(Find("Canvas/MainMenuPanel/UnlockSkinPopUp/Close"));
  EXPECT_FALSE(Shown(look().UnlockSkinPopUp));
  EXPECT_TRUE(GarageButtonsLive());
  EXPECT_EQ(Int("body_Color"), 2);
}

TEST_F(LookTest, UnlockingARimSelectsIt) {
  Open();
  menu().setCarRims(5);
  ASSERT_TRUE(Shown(look().UnLockRimsPopUp));
  // One call does it all for rims: it stores the unlock, selects the rim and closes the pop-up,
  // where a skin's reward is followed by a separate close.
  menu().unlockRims();
  EXPECT_EQ(Int(StoreKeys::Rims(5, 0)), 7);
  EXPECT_EQ(Int(StoreKeys::RimsNo(0)), 5);
  EXPECT_FALSE(Shown(look().UnLockRimsPopUp));
  EXPECT_TRUE(ChildShown(look().Rimsbtn_[5], 1));
  EXPECT_FALSE(ChildShown(look().Rimsbtn_[0], 1));
  if (!look().carsRimsMat.empty()) {
    EXPECT_EQ(Rim(0), look().RimsTexture[5]);
  }
}

TEST_F(LookTest, BrowsingClosesThePopUpsAndShowsTheNextCarsLook) {
  Open();
  menu().setCarRims(2);
  // The rim pop-up has not been closed, so the next arrow press has two pop-ups to close.
  menu().setCarColor(4);
  Seconds(0.2);
  menu().Next_fun();
  EXPECT_FALSE(Shown(look().UnlockColorPopUp));
  EXPECT_FALSE(Shown(look().UnLockRimsPopUp));
  EXPECT_TRUE(GarageButtonsLive() || !Shown(menu().garage.CarSelectButton));
  if (!look().CarsMat.empty()) {
    EXPECT_EQ(Body(0), Finish(0, 18));  // the preview left car 0
    EXPECT_EQ(Body(1), Finish(1, 1));
    EXPECT_EQ(Rim(1), look().RimsTexture[1]);
  }
}

// A preview never rides along into a level: the level press puts the stored look back.
TEST_F(LookTest, TheStoredLookIsWhatTheLevelGets) {
  Open();
  if (look().CarsMat.empty()) GTEST_SKIP() << "the car templates are not installed";
  menu().setCarRims(8);
  menu().setCarColor(11);
  Seconds(0.2);
  // Confirms the preview is really on, so the preset rim seen after the level press was put back
  // rather than never replaced.
  EXPECT_EQ(Rim(0), look().RimsTexture[8]);
  menu().LevelSelection(0);
  EXPECT_EQ(Body(0), Finish(0, 18));
  EXPECT_EQ(Rim(0), look().RimsTexture[0]);
}

// Reward kinds 1 to 3 pay through the ad service on the menu's operations.
TEST_F(LookTest, AWatchedVideoUnlocksThePaintAndClosesThePopUp) {
  Open();
  AdNetwork::Agent().SetFill(true);
  Frames(2);
  menu().setCarColor(6);
  Tap(Find("Canvas/MainMenuPanel/UnlockColorPopUp/WatchVideo"));
  // The tap stores kind 1, the paint reward, before the video has been watched to its end.
  EXPECT_EQ(Int("RewardedAd"), 1);
  ASSERT_TRUE(AdNetwork::Agent().WatchRewardedToEnd());
  Frames(2);
  EXPECT_EQ(Int(StoreKeys::Color(6, 0)), 5);
  EXPECT_EQ(Int(StoreKeys::ColorNO(0)), 6);
  EXPECT_FALSE(Shown(look().UnlockColorPopUp));
  EXPECT_TRUE(GarageButtonsLive());
}

}  // namespace parkade::test
