/*
 * Checks who gets a press or a key while an ad is on screen: the ad's own overlay or the game
 * behind it. Tests set the pointer or a key, run a frame so that it is latched and handled, then
 * look at the agent, the overlay's objects and the counters of the game button and the closed
 * event. Positions are read from the laid-out rectangles, so a frame must run after a change of
 * layout before a tap is aimed. The last test closes an ad through the script driver in a full
 * session instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdSystem.h"
#include "platform/device/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace parkade::test {
namespace {

// Latches input at the start of the frame, as the device does.
struct InputLatch : EngineSystem {
  void BeginFrame() override { Input::BeginFrame(); }
};

// A headless engine with input, the ad service and the UI in the platform's order, a
// 1920x1080 window and a game button in the middle of the screen.
class AdOverlayTest : public ::testing::Test {
 protected:
  AdOverlayTest() {
    // Input is static and outlives the test, so it is cleared here and again in the destructor; a
    // held key or a window size would otherwise leak into the next test.
    Input::Reset();
    Input::SetScreenSize({1920, 1080});
    engine.AddSystem(std::make_unique<InputLatch>());
    PlatformOptions headless;
    InstallAds(engine, headless);
    InstallUi(engine, headless);
    GameObject* canvas = Ui::CreateCanvas("GameCanvas");
    gameButton = Ui::CreateButton("Play", canvas, UiPlace::At(UiAnchor::Center, {400, 120}), {.label = "Play"});
    gameButton->AddListener([this] { ++gamePresses; });
    ads.SetFill(true);
    ads.Init("abcde1234", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
    ads.NoteLevelCompleted();  // interstitials come only after a first completed level
    ads.SubscribeInterstitialClosed([this] { ++closedEvents; });
    // Test bodies read the button's window centre at once, so a frame has to run before they
    // start.
    Frames(1);
  }
  ~AdOverlayTest() override { Input::Reset(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  // Down and up need a frame each: both set before a single frame would leave only the last state
  // to be latched. Two frames have therefore passed when this returns.
  void Tap(glm::vec2 at) {
    Input::SetPointer(at, true);
    Frames(1);
    Input::SetPointer(at, false);
    Frames(1);
  }
  AdOverlay* overlay() const { return engine.GetSystem<AdSystem>()->overlay(); }
  // Neither the overlay nor the found child is checked for null, so callers show the ad and run a
  // frame first.
  GameObject* CloseButton() const { return &overlay()->screen()->transform().Find("Panel/Close")->gameObject(); }
  static glm::vec2 Centre(GameObject* g) { return g->GetComponent<RectTransform>()->windowCenter(); }

  Engine engine;
  AdNetwork& ads = AdNetwork::Agent();
  Button* gameButton = nullptr;
  int gamePresses = 0;
  int closedEvents = 0;
};

TEST_F(AdOverlayTest, AnOpenInterstitialCoversTheGameUntilItsCloseButtonIsPressed) {
  // Taken before the ad opens, so the tap below aims at the spot where the game's button lies
  // under the ad.
  const glm::vec2 play = Centre(&gameButton->gameObject());
  ads.LoadInterstitial();
  ads.ShowInterstitial();
  Frames(1);
  ASSERT_NE(overlay(), nullptr);
  EXPECT_TRUE(overlay()->screen()->activeInHierarchy());
  Tap(play);
  EXPECT_EQ(gamePresses, 0) << "the ad takes the press";
  EXPECT_TRUE(ads.adOpen());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);

  engine.LoadSceneNow(1);  // a scene change does not take the ad away
  EXPECT_TRUE(overlay()->screen()->activeInHierarchy());

  Tap(Centre(CloseButton()));
  EXPECT_FALSE(ads.adOpen());
  EXPECT_FALSE(overlay()->screen()->activeInHierarchy());
  // The ad closes on the release, in the last frame of the tap. Closed on the press, it would have
  // had its event delivered in the second frame already.
  EXPECT_EQ(closedEvents, 0) << "the closed event comes with the next frame";
  Frames(1);
  EXPECT_EQ(closedEvents, 1);
}

// While an ad is open the keyboard is its own: no key reaches the game; Escape closes an
// interstitial but never a rewarded video (whose reward it would lose).
TEST_F(AdOverlayTest, NoKeyReachesTheGameBehindAnAdAndEscapeClosesAnInterstitial) {
  // Leaves the key held, and the caller reads the key state after the frame that latched it. Each
  // press is paired with a release so that the next one counts as a new key down.
  auto press = [&](Key k) {
    Input::SetKey(k, true);
    Frames(1);
  };
  auto release = [&](Key k) {
    Input::SetKey(k, false);
    Frames(1);
  };
  ads.ShowRewardedVideo();
  Frames(1);
  ASSERT_TRUE(ads.rewardedOpen());
  press(Key::Escape);
  // The overlay does not act on this Escape, yet the game must not see it either, or it could
  // react behind the open video.
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(ads.rewardedOpen()) << "a rewarded video is closed with its button";
  release(Key::Escape);
  ads.CloseOpenAd();
  Frames(2);

  ads.LoadInterstitial();
  ads.ShowInterstitial();
  Frames(1);
  ASSERT_TRUE(ads.interstitialOpen());
  press(Key::W);
  EXPECT_FALSE(Input::GetKey(Key::W));
  release(Key::W);
  press(Key::Escape);
  EXPECT_FALSE(ads.adOpen());
  // The ad is already gone at this point in the frame, so hiding keys only while an ad is open
  // would let this one through to the game.
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape)) << "the Escape that closed the ad stays with it";
  release(Key::Escape);
  press(Key::Return);
  EXPECT_TRUE(Input::GetKeyDown(Key::Return)) << "with the ad gone, keys reach the game again";
  release(Key::Return);
}

TEST_F(AdOverlayTest, APressGoesBackToTheGameOnceTheAdIsClosed) {
  const glm::vec2 play = Centre(&gameButton->gameObject());
  ads.LoadInterstitial();
  ads.ShowInterstitial();
  Frames(1);
  Tap(Centre(CloseButton()));
  Tap(play);
  // Exactly one: the tap on the close button did not also press something in the game, and the tap
  // after it did.
  EXPECT_EQ(gamePresses, 1);
}

TEST_F(AdOverlayTest, TheRewardedCountdownRunsDownToTheReward) {
  ads.ShowRewardedVideo();
  Frames(1);
  const Text* countdown = overlay()->countdown();
  // Part seconds are rounded up. After one frame about 4.98 s are left and show as 5; after 151
  // frames about 2.48 s are left and show as 3, where rounding to the nearest would give 2.
  EXPECT_EQ(countdown->text, "Reward in 5 s");
  Frames(150);
  EXPECT_EQ(countdown->text, "Reward in 3 s");
  Frames(150);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the text free.
  EXPECT_EQ(countdown->text.rfind("Reward earned", 0), 0u) << countdown->text;
  Tap(Centre(CloseButton()));
  EXPECT_FALSE(ads.adOpen());
}

TEST_F(AdOverlayTest, TheBannerSitsAtTheTopAndLetsPressesThrough) {
  ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
  Frames(1);
  GameObject* banner = overlay()->banner();
  ASSERT_TRUE(banner->activeInHierarchy());
  const UiRect r = banner->GetComponent<RectTransform>()->windowRect();
  // Window y runs downwards, so the smallest y is the upper edge.
  EXPECT_NEAR(r.min.y, 0.0f, 0.5f) << "at the top edge of the window";
  EXPECT_NEAR(r.max.x - r.min.x, 640.0f, 0.5f);

  // Anchored y runs upwards from the centre anchor, opposite to window y, so a positive value
  // moves the button up. The next frame lets the layout follow before its centre is read for the
  // tap.
  gameButton->GetComponent<RectTransform>()->set_anchoredPosition({0, 490});  // at the top
  Frames(1);
  Tap(Centre(&gameButton->gameObject()));
  EXPECT_EQ(gamePresses, 1);

  ads.HideBanner();
  Frames(1);
  EXPECT_FALSE(banner->activeInHierarchy());
}

// The game's canvases lay out around the banner's strip at any window shape: a control at
// the very top of the game's canvas sits just below the banner, and back at the top once it
// goes.
TEST_F(AdOverlayTest, TheGameLaysOutAroundTheBannerAtEveryWindowShape) {
  GameObject* canvas = gameButton->gameObject().parent();
  Button* corner = Ui::CreateButton("Pause", canvas, UiPlace::At(UiAnchor::TopLeft, {96, 96}, {24, -24}), {.label = "II"});
  // Two wide shapes and two 4:3 ones, so that the strip and the canvas are compared at different
  // scales.
  for (const glm::ivec2 window : {glm::ivec2(1920, 1080), glm::ivec2(1280, 720), glm::ivec2(1024, 768), glm::ivec2(800, 600)}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    Input::SetScreenSize(window);
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
    Frames(1);
    // Copied by value, so the strip's place is still there to compare with after the banner is
    // hidden.
    const UiRect strip = overlay()->banner()->GetComponent<RectTransform>()->windowRect();
    const UiRect pause = corner->GetComponent<RectTransform>()->windowRect();
    EXPECT_GE(pause.min.y, strip.max.y - 0.5f) << "below the banner";
    // The margin leaves room for the button's own inset of 24 from the corner; a much larger gap
    // would mean the strip had been allowed for twice.
    EXPECT_LT(pause.min.y, strip.max.y + 40.0f) << "and not far below it";
    EXPECT_LE(pause.max.y, static_cast<float>(window.y));
    ads.HideBanner();
    Frames(1);
    EXPECT_LT(corner->GetComponent<RectTransform>()->windowRect().min.y, strip.max.y - 10.0f);
  }
}

TEST(AdOverlayScript, ScriptsCloseTheAdThroughItsButton) {
  GameSession session({});
  session.Boot(0);
  AdNetwork& ads = AdNetwork::Agent();
  ads.Init("abcde1234", {AdUnit::RewardedVideo});
  std::ostringstream out;
  ScriptDriver driver(session.engine(), 60.0f, out);
  // Fill has to be on, with a frame run, before the video is shown, so this part is a script of
  // its own ahead of the call. The same driver then runs the second script against the open ad.
  std::istringstream fill("ad fill on\nframes 1\n");
  driver.Run(fill, "a.script");
  ads.ShowRewardedVideo();
  std::istringstream in("frames 1\nexpect active AdOverlay/Screen true\nclick @AdOverlay.Close\nexpect ad open false\n");
  // Zero means that the script's own expectations held; otherwise the driver's output is printed
  // with the failure.
  EXPECT_EQ(driver.Run(in, "a.script"), 0) << out.str();
}

}  // namespace
}  // namespace parkade::test
