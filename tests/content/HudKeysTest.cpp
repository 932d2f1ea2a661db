// Keyboard shortcuts press the same HUD buttons a player would, and only pressable ones.
#include "GamePlayFixture.h"
#include "controls/HudKeys.h"
#include "platform/device/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UiFocus.h"

namespace parkade::test {
namespace {

class HudKeysRun : public GamePlayFixture {
 protected:
  void SetUp() override {
    Boot();
    ASSERT_TRUE(Land());
  }
  void Tap(Key k) {
    Input::SetKey(k, true);
    Frames(1);
    Input::SetKey(k, false);
    Frames(1);
  }
  bool Shown(const Ref<GameObject>& panel) { return panel && panel->activeInHierarchy(); }
};

TEST_F(HudKeysRun, RTogglesTheGearLikeTheOnScreenToggle) {
  ASSERT_EQ(Drive().direction(), 1);
  Tap(Key::R);
  EXPECT_EQ(Drive().direction(), -1);
  EXPECT_TRUE(M().isGear);
  Tap(Key::R);
  EXPECT_EQ(Drive().direction(), 1);
  EXPECT_FALSE(M().isGear);
}

// The window losing focus pauses the drive and lets go of the held keys (their releases
// would never come); focus coming back leaves the game paused until the player resumes.
TEST_F(HudKeysRun, LosingWindowFocusPausesTheDriveAndLetsGoOfTheKeys) {
  Input::SetKey(Key::W, true);
  Frames(5);
  ASSERT_TRUE(Input::GetKey(Key::W));
  Input::SetFocused(false);
  Frames(1);
  EXPECT_TRUE(Shown(M().PausePanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_FALSE(Input::GetKey(Key::W));
  Input::SetFocused(true);
  Frames(5);
  EXPECT_TRUE(Shown(M().PausePanel));
  Input::SetKey(Key::W, false);
}

TEST_F(HudKeysRun, EscapePausesBacksOutOfSettingsAndResumes) {
  Tap(Key::Escape);
  EXPECT_TRUE(Shown(M().PausePanel));
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Tap(Key::R);  // the HUD, gear toggle included, is hidden while paused
  EXPECT_EQ(Drive().direction(), 1) << "a hidden HUD button is not pressed by its key";
  Tap(Key::Escape);
  EXPECT_FALSE(Shown(M().PausePanel));
  EXPECT_EQ(Time::timeScale(), 1.0f);

  ASSERT_TRUE(HudKeys::Press("GameManger.Setting_fun"));
  ASSERT_TRUE(Shown(M().SettingPanel));
  Tap(Key::Escape);
  EXPECT_FALSE(Shown(M().SettingPanel));
}

// The rating card over the completion panel: Escape is "not now" first, then home; the focus
// moves from the card's "Not now" to the panel's Next.
TEST_F(HudKeysRun, EscapeOnTheEndPanelsSaysNotNowToTheRatingCardThenGoesHome) {
  M().ControlPanel->SetActive(false);
  M().CompletePanel->SetActive(true);
  M().rateUaPanel->SetActive(true);
  Frames(1);
  ASSERT_NE(UiFocus::Current()->focused(), nullptr);
  EXPECT_EQ(UiFocus::Current()->focused()->name(), "Later");
  Tap(Key::Escape);
  EXPECT_FALSE(Shown(M().rateUaPanel));
  ASSERT_TRUE(Shown(M().CompletePanel));
  ASSERT_NE(UiFocus::Current()->focused(), nullptr);
  EXPECT_EQ(UiFocus::Current()->focused()->name(), "Next");
  Tap(Key::Backspace);
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(HudKeysRun, PressFindsNothingForAnOperationWithoutAShownButton) {
  EXPECT_FALSE(HudKeys::Press("GameManger.Next_fun")) << "the end panels are closed";
  EXPECT_FALSE(HudKeys::Press("GameManger.NoSuchThing"));
}

}  // namespace
}  // namespace parkade::test
