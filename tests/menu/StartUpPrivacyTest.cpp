// The first run's privacy prompt on the start-up screen: shown from the first frame while the
// menu loads, and a press there is the press in the menu.
#include <gtest/gtest.h>

#include <memory>

#include "menu/MenuFixture.h"
#include "menu/StartUpPrivacy.h"

namespace parkade::test {
namespace {

constexpr const char* kStartUpAccept = "Canvas/Loading/PrivacyPanel/Card/Accept";

class StartUpPrivacyTest : public MenuTest {
 protected:
  // The game launched on a store prepared by `prepare`, its first frame drawn.
  void Launch(const Prepare& prepare = {}) {
    session.reset();
    session = std::make_unique<GameSession>(SessionOptions{});
    if (prepare) prepare(session->store());
    session->Boot(0);
    Frames(1);
  }
  static bool StartUpPromptShowing() { return StartUpPrivacy::Instance && StartUpPrivacy::Instance->showing(); }
};

TEST_F(StartUpPrivacyTest, AcceptedOnTheStartUpScreenItIsAcceptedInTheMenuAfterItsFirstRunStart) {
  Launch();
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "StartUp");
  ASSERT_TRUE(StartUpPromptShowing());
  Tap(Find(kStartUpAccept));
  EXPECT_FALSE(StartUpPromptShowing());
  EXPECT_FALSE(store().HasKey("PRIVACY")) << "nothing is written before the menu's own start-up";

  RunUntilMenu();
  MenuManger& m = menu();
  EXPECT_EQ(store().GetString("PRIVACY"), "Yes");
  EXPECT_EQ(Int("reward_panel"), 1);
  EXPECT_EQ(Int("totalBuyCars"), 46542) << "the first-run block still ran";
  EXPECT_FALSE(Shown(m.pages.PrivacyPanel));
  EXPECT_TRUE(Shown(m.pages.speedMeter)) << "the menu goes on as after its own accept";
  EXPECT_FALSE(StartUpPrivacy::Instance) << "handed over and gone";
}

struct LaunchCase {
  const char* what;
  bool accepted;  // "PRIVACY" stored before the launch
  bool startUpPrompt, menuPrompt;
};

TEST_F(StartUpPrivacyTest, OnlyAFirstRunShowsItAndUnpressedTheMenuShowsItsOwn) {
  const LaunchCase cases[] = {
      {"first run, not pressed", false, true, true},
      {"returning player", true, false, false},
  };
  for (const LaunchCase& c : cases) {
    SCOPED_TRACE(c.what);
    Launch([&](SettingsStore& s) {
      if (c.accepted) Accepted(s);
    });
    EXPECT_EQ(StartUpPromptShowing(), c.startUpPrompt);
    EXPECT_EQ(Find(kStartUpAccept) != nullptr, c.startUpPrompt);
    RunUntilMenu();
    EXPECT_EQ(Shown(menu().pages.PrivacyPanel), c.menuPrompt);
    EXPECT_FALSE(StartUpPrivacy::Instance) << "the start-up prompt went with its scene";
    EXPECT_EQ(store().HasKey("PRIVACY"), c.accepted);
  }
}

}  // namespace
}  // namespace parkade::test
