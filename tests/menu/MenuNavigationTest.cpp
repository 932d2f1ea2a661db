// Moving between the pages with the shared back button, and the hand-off to the driving scenes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/RotateCamera.h"
#include "core/loadingScreen.h"
#include "menu/MenuFixture.h"
#include "platform/device/Input.h"
#include "platform/device/Device.h"
#include "platform/ui/Image.h"

namespace parkade::test {

namespace {
// Base for the tests here: the menu comes up with the privacy prompt already accepted, so no
// prompt lies over the pages. Tests then call the menu's own methods or tap its buttons, and read
// back what is shown, what is stored and the state number nav.CountBack.
class NavigationTest : public MenuTest {
 protected:
  void SetUp() override {
    Boot([](SettingsStore& s) { Accepted(s); });
  }
  // Reads the component's enabled flag, so the answer is right straight after a call, with no
  // frame to wait for.
  bool Orbiting() const { return menu().pages.CameraMain->GetComponent<RotateCamera>()->enabled(); }
  std::vector<bool> GridsShown() const {
    std::vector<bool> shown;
    // The index in the result is the mode id, so the order of this loop must stay 0 to 4.
    for (int mode = 0; mode < 5; ++mode) shown.push_back(Shown(menu().levels.Grid(mode)));
    return shown;
  }
};
}  // namespace

// One choice on the mode page and what it must leave behind. The ids 0 to 4 have a grid; other ids
// test what happens without one.
struct ModeCase {
  int mode;
  int loadScene;   // what "LoadScene" holds after the choice (9: left as it was)
  int gridShown;   // -1: none
};

class ModeChoiceTest : public NavigationTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeChoiceTest, WritesTheSceneAndModeAndOpensThatGrid) {
  const ModeCase c = GetParam();
  // Seeded with 9, which no mode writes, so that "left alone" can be told from "written". Mode 1
  // turns it into 2, while mode 7 must leave the 9.
  store().SetInt("LoadScene", 9);
  menu().Play_fun();
  menu().Mode_fun(c.mode);
  EXPECT_EQ(Int("LoadScene"), c.loadScene);
  EXPECT_EQ(Int("ModeID"), c.mode);  // written even for an id without a grid
  // The state moves on to 9 and the mode cards go away even for an id without a grid.
  EXPECT_EQ(menu().nav.CountBack, 9);
  EXPECT_FALSE(Shown(menu().pages.modeButtons));
  // With gridShown at -1 the comparison is false for each mode, so all five grids must be hidden.
  // For mode 4 it is true once, and grids 0 to 3 must be hidden.
  for (int mode = 0; mode < 5; ++mode) EXPECT_EQ(GridsShown()[mode], mode == c.gridShown) << "grid of mode " << mode;
}

// Modes 0 to 3 share scene 2 and mode 4 has scene 4. The ids 7 and -1 lie past either end of the
// grids.
INSTANTIATE_TEST_SUITE_P(Modes, ModeChoiceTest,
                         ::testing::Values(ModeCase{0, 2, 0}, ModeCase{1, 2, 1}, ModeCase{2, 2, 2}, ModeCase{3, 2, 3},
                                           ModeCase{4, 4, 4}, ModeCase{7, 9, -1}, ModeCase{-1, 9, -1}),
                         [](const ::testing::TestParamInfo<ModeCase>& i) {
                           // Test names may hold only letters, digits and underscores, so -1
                           // cannot be printed as it is. Each negative mode gets this same name,
                           // and a second one in the list would clash.
                           return i.param.mode < 0 ? std::string("Minus1") : "Mode" + std::to_string(i.param.mode);
                         });

TEST_F(NavigationTest, CustomCourseWritesItsSceneAndLeavesTheModeAlone) {
  // Values the card has no reason to write, so a change to either shows up below.
  store().SetInt("ModeID", 3);
  store().SetInt("levelID", 12);
  menu().Play_fun();
  // Tapping the card itself, instead of calling a method, also covers the button's wiring and its
  // click sound. The loading panel opens straight away, with no level grid in between.
  Tap(Find("Canvas/ModePanel/modeButtons/CustomCard"));
  EXPECT_EQ(Int("LoadScene"), 3);
  EXPECT_EQ(Int("ModeID"), 3);
  EXPECT_EQ(Int("levelID"), 12);
  EXPECT_TRUE(Shown(menu().pages.LoadingPanel));
  EXPECT_TRUE(Played("ButtonPressed"));
}

TEST_F(NavigationTest, EachOpeningOfTheModePageShowsTheOtherLinkSet) {
  const MenuNavigation& nav = menu().nav;
  // Three rounds are needed: two would also pass if the set changed once and then stayed. The
  // first opening after the start shows the car links.
  for (bool carLinks : {true, false, true}) {
    menu().Play_fun();
    for (const Ref<GameObject>* link : {&nav.carLinkPro, &nav.carLinkModern, &nav.carLinkArcade})
      EXPECT_EQ(Shown(*link), carLinks);
    for (const Ref<GameObject>* link : {&nav.bikeLinkPro, &nav.bikeLinkModern, &nav.bikeLinkArcade})
      EXPECT_EQ(Shown(*link), !carLinks);
    // Back to the main menu, so that the next Play_fun counts as a new opening.
    menu().TopBack_fun();
  }
}

// Links go to the browser only as http(s) addresses, as one argument (never through a shell).
TEST_F(NavigationTest, LinksOpenOnlyWebAddresses) {
  // The test compares against this count, so addresses opened earlier do not matter.
  const std::size_t before = Device::openedUrls().size();
  menu().Link_fun("https://parkade.example/more");
  menu().Link_fun("file:///etc/passwd");
  // Starts like a web address but holds a semicolon and spaces, so a check of the prefix alone
  // would let it through.
  menu().Link_fun("https://x.example/a; rm -rf ~");
  menu().Link_fun("javascript:alert(1)");
  // Stops the test here if nothing was opened, since back() on an empty list is undefined.
  ASSERT_EQ(Device::openedUrls().size(), before + 1);
  EXPECT_EQ(Device::openedUrls().back(), "https://parkade.example/more");
}

// Each case: how the page was reached, then one back press, then what must hold.
struct BackCase {
  const char* name;
  std::function<void(MenuManger&)> reach;
  // The value nav.CountBack must have once reach is done, before any press.
  int stateBefore;
  std::function<void(MenuTest&, MenuManger&)> check;
  int stateAfter;
};

class BackStateTest : public NavigationTest, public ::testing::WithParamInterface<BackCase> {};

// The state is checked before the press as well as after it, so a case that never reached its page
// fails there and not in a puzzling check later. The page checks run before the final state check.
TEST_P(BackStateTest, BackLeavesThePageItWasOpenedFrom) {
  const BackCase& c = GetParam();
  c.reach(menu());
  EXPECT_EQ(menu().nav.CountBack, c.stateBefore);
  menu().TopBack_fun();
  c.check(*this, menu());
  EXPECT_EQ(menu().nav.CountBack, c.stateAfter);
}

// Escape (and a controller's B, which is Escape) goes back just as the back button does; a
// pop-up open over the page closes first, with one press of its own.
TEST_P(BackStateTest, EscapeGoesBackAsTheBackButtonDoes) {
  const BackCase& c = GetParam();
  c.reach(menu());
  Frames(1);
  // Read after reach and before any key. RimPanel is the case that opens this pop-up, by choosing
  // a locked rim.
  const bool popUp = MenuTest::Shown(menu().look.UnLockRimsPopUp);
  // Two presses with the pop-up open, one without. The back button differs: in the test above a
  // single TopBack_fun closes both the pop-up and the rim panel.
  for (int press = 0; press < (popUp ? 2 : 1); ++press) {
    // Down for one frame, then up for one frame, so the second round is a new press and not the
    // same key still held.
    Input::SetKey(Key::Escape, true);
    Frames(1);
    Input::SetKey(Key::Escape, false);
    Frames(1);
    if (popUp && press == 0) {
      EXPECT_FALSE(MenuTest::Shown(menu().look.UnLockRimsPopUp)) << "the pop-up first";
    }
  }
  c.check(*this, menu());
  EXPECT_EQ(menu().nav.CountBack, c.stateAfter);
}

// Turns the case's name into the test's name, so names in the list below must be unique and made
// of letters, digits or underscores.
std::string BackName(const ::testing::TestParamInfo<BackCase>& info) { return info.param.name; }

// The numbers are those of nav.CountBack: 3 mode page, 4 garage, 5 paint, 6 skins, 7 rims, 9 level
// grid, 10 settings opened over another page. Leaving the mode page or the garage for the main
// menu keeps 3 or 4, so the number alone does not tell which page is visible.
INSTANTIATE_TEST_SUITE_P(
    States, BackStateTest,
    ::testing::Values(
        BackCase{"SettingsFromMainMenu", [](MenuManger& m) { m.Setting_fun(); }, 0,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.pages.SettingPanel));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.MainMenuPanel));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.TopBack));
                   EXPECT_TRUE(MenuTest::ButtonOn(m.pages.Coinbtn));
                 },
                 0},
        BackCase{"ModePage", [](MenuManger& m) { m.Play_fun(); }, 3,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_TRUE(MenuTest::Shown(m.pages.MainMenuPanel));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.ModePanel));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.TopBack));
                   // The mode page hid the car, stopped the orbit and switched the coin button
                   // off; going back must undo all three.
                   EXPECT_TRUE(MenuTest::Shown(m.pages.carModel));
                   EXPECT_TRUE(m.pages.CameraMain->GetComponent<RotateCamera>()->enabled());
                   EXPECT_TRUE(MenuTest::ButtonOn(m.pages.Coinbtn));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.grageButtonItems));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.grageSelectionItems));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.rewardedButton2));
                 },
                 3},
        BackCase{"ModePageFromTheGarage",
                 [](MenuManger& m) {
                   m.Grage_fun();
                   m.Play_fun();  // the garage's select button
                 },
                 3,
                 [](MenuTest&, MenuManger& m) {
                   // Back from the mode page lands on the main menu's buttons, even though the
                   // garage was open before it.
                   EXPECT_TRUE(MenuTest::Shown(m.pages.grageButtonItems));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.grageSelectionItems));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.DailyRewardBtn));
                 },
                 3},
        BackCase{"LevelGrid",
                 [](MenuManger& m) {
                   m.Play_fun();
                   m.Mode_fun(1);
                 },
                 9,
                 [](MenuTest&, MenuManger& m) {
                   // One press closes the grid and returns to the mode cards, still inside the
                   // mode page. State 3 then lets a further press reach the main menu.
                   for (int mode = 0; mode < 5; ++mode) EXPECT_FALSE(MenuTest::Shown(m.levels.Grid(mode)));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.modeButtons));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.ModePanel));
                 },
                 3},
        BackCase{"Garage", [](MenuManger& m) { m.Grage_fun(); }, 4,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.pages.TopBack));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.grageButtonItems));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.grageSelectionItems));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.WatchVideoBtn));
                   // The two settings buttons take turns: the first belongs to the main menu, the
                   // second to the garage and the mode page.
                   EXPECT_TRUE(MenuTest::Shown(m.pages.settingBtn1));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.settingBtn2));
                 },
                 4},
        BackCase{"PaintPanel",
                 [](MenuManger& m) {
                   m.Grage_fun();
                   m.Color_fun();
                 },
                 5,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.look.ColorVehicles));
                   // The panels for paint, skins and rims return to state 4, so leaving the garage
                   // takes one more press.
                   EXPECT_TRUE(MenuTest::Shown(m.pages.TopBack));  // still in the garage
                   EXPECT_TRUE(MenuTest::ButtonOn(m.pages.settingBtn2));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.DownBtns));
                 },
                 4},
        BackCase{"SkinPanel",
                 [](MenuManger& m) {
                   m.Grage_fun();
                   m.Skin_fun();
                 },
                 6,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.look.SkinsVehicles));
                   EXPECT_TRUE(MenuTest::ButtonOn(m.pages.settingBtn2));
                 },
                 4},
        BackCase{"RimPanel",
                 [](MenuManger& m) {
                   m.Grage_fun();
                   m.Rims_fun();
                   m.setCarRims(4);  // a locked rim: its pop-up opens
                 },
                 7,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.look.RimsVehicles));
                   EXPECT_FALSE(MenuTest::Shown(m.look.UnLockRimsPopUp));
                   // Choosing a locked rim must not leave the car's select button dead once the
                   // panel is closed.
                   EXPECT_TRUE(MenuTest::ButtonLive(m.garage.CarSelectButton));
                 },
                 4},
        BackCase{"SettingsFromTheGarage",
                 [](MenuManger& m) {
                   m.Grage_fun();
                   m.Setting_fun2();
                 },
                 10,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.pages.SettingPanel));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.MainMenuPanel));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.TopBack));
                   // The garage's own items must be back, not the main menu's, because the
                   // settings were opened from there.
                   EXPECT_TRUE(MenuTest::Shown(m.pages.grageSelectionItems));
                   EXPECT_TRUE(MenuTest::ButtonOn(m.pages.Coinbtn));
                 },
                 4},
        // From the mode page the settings come back to the mode page, not to a main menu
        // with the mode page still drawn over it.
        BackCase{"SettingsFromTheModePage",
                 [](MenuManger& m) {
                   m.Play_fun();
                   m.Setting_fun2();
                 },
                 10,
                 [](MenuTest&, MenuManger& m) {
                   EXPECT_FALSE(MenuTest::Shown(m.pages.SettingPanel));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.ModePanel));
                   EXPECT_FALSE(MenuTest::Shown(m.pages.MainMenuPanel));
                   EXPECT_TRUE(MenuTest::Shown(m.pages.TopBack));
                 },
                 3},
        BackCase{"SettingsFromALevelGrid",
                 [](MenuManger& m) {
                   // The state runs 3, 9, 10 and then back to 9, so the settings must restore the
                   // state they were opened over, not a fixed one.
                   m.Play_fun();
                   m.Mode_fun(2);
                   m.Setting_fun2();
                 },
                 10, [](MenuTest&, MenuManger& m) { EXPECT_TRUE(MenuTest::Shown(m.levels.Grid(2))); }, 9},
        BackCase{"UnknownState", [](MenuManger& m) { m.nav.CountBack = 8; }, 8,
                 [](MenuTest&, MenuManger& m) { EXPECT_TRUE(MenuTest::Shown(m.pages.MainMenuPanel)); }, 8}),
    BackName);

// The first press takes state 10 to 4, the second leaves the garage. It shows that the state
// restored by the settings really works for the next press.
TEST_F(NavigationTest, SettingsFromTheGarageThenBackTwiceEndOnTheMainMenu) {
  menu().Grage_fun();
  menu().Setting_fun2();
  menu().TopBack_fun();
  menu().TopBack_fun();
  EXPECT_FALSE(Shown(menu().pages.TopBack));
  EXPECT_TRUE(Shown(menu().pages.grageButtonItems));
  EXPECT_FALSE(Shown(menu().pages.grageSelectionItems));
}

// The counterpart of the ModePage back case: what is switched off here is what that case expects
// to find on again.
TEST_F(NavigationTest, TheModePageHidesTheCarAndStopsTheOrbit) {
  menu().Play_fun();
  EXPECT_FALSE(Shown(menu().pages.carModel));
  EXPECT_FALSE(Orbiting());
  EXPECT_FALSE(ButtonOn(menu().pages.Coinbtn));
  EXPECT_FALSE(Shown(menu().pages.settingBtn1));
  EXPECT_TRUE(Shown(menu().pages.settingBtn2));
  EXPECT_TRUE(Shown(menu().pages.SettingTop));
}

// A level press hands mode, level and car over and alternates the loading background, also
// across app runs.
TEST_F(NavigationTest, LevelPressHandsOverAndAlternatesTheLoadingBackground) {
  menu().Play_fun();
  menu().Mode_fun(0);
  Tap(Find("Canvas/ModePanel/StarterMode/Level1"));
  // Level ids count from 0, so the tile named Level1 stores 0.
  EXPECT_EQ(Int("levelID"), 0);
  EXPECT_EQ(Int("LoadScene"), 2);
  EXPECT_EQ(Int("ModeID"), 0);
  ASSERT_TRUE(Shown(menu().pages.LoadingPanel));
  EXPECT_EQ(menu().pages.LoadingPanel->GetComponent<loadingScreen>()->sceneToLoad(), 2);
  // Looks the panel up anew on each call, so it also serves after Restart.
  auto background = [&] {
    return menu().pages.LoadingPanel->transform().GetChild(0)->gameObject().GetComponent<Image>()->sprite;
  };
  EXPECT_EQ(background(), menu().pages.LoadingSprite[0]);
  // "_Loading" holds the index of the next background: the first press shows sprite 0 and stores
  // 1, the second shows sprite 1 and stores 0.
  EXPECT_EQ(Int("_Loading"), 1);

  // The turn has to come from the store, as nothing else is carried over to the new run.
  Restart();
  menu().Play_fun();
  menu().Mode_fun(4);
  menu().LevelSelection(7);
  EXPECT_EQ(background(), menu().pages.LoadingSprite[1]);
  EXPECT_EQ(Int("_Loading"), 0);
  EXPECT_EQ(Int("levelID"), 7);
  EXPECT_EQ(Int("LoadScene"), 4);
}

TEST_F(NavigationTest, LockedLevelsTakeNoPress) {
  menu().Play_fun();
  menu().Mode_fun(3);
  const Ref<Button>& second = menu().levels.Arcade_Mode[1];
  EXPECT_FALSE(second->IsInteractable());
  // A value the second tile would not write, so a press that got through would show.
  store().SetInt("levelID", 30);
  Tap(&second->gameObject(), true);
  EXPECT_EQ(Int("levelID"), 30);
  EXPECT_FALSE(Shown(menu().pages.LoadingPanel));
}

}  // namespace parkade::test
