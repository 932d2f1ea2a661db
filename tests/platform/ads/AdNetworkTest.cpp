/*
 * Drives the shared ad agent frame by frame through a headless engine and compares what it reports
 * with what it delivers. State such as readiness or an open ad changes inside the call, while
 * events are queued and reach the fixture's log only when a frame runs, so many tests check both
 * before and after a frame. Waits are counted in frames of a sixtieth of a second, and paired
 * waits fall just short of a limit and then just past it. The agent outlives each test, so the
 * fixture installs the service anew each time.
 */
#include <gtest/gtest.h>

#include "platform/ads/AdFixture.h"

namespace parkade::test {
namespace {

using Events = std::vector<std::string>;

// ---- interstitials ----

TEST_F(AdFixture, InterstitialShowsUntilClosedAndTheCloseHandlerCanLoadTheNext) {
  // The game's handler: every close asks for the next interstitial.
  ads.SubscribeInterstitialClosed([this] { ads.LoadInterstitial(); });
  // Starting only turns fill on, initialises, runs a frame and empties the log, so the handler
  // subscribed above stays in place beside the fixture's own.
  StartServing();
  EXPECT_FALSE(ads.IsInterstitialReady()) << "interstitials load only when asked for";
  ads.LoadInterstitial();
  ASSERT_TRUE(ads.IsInterstitialReady()) << "headless: ready at once";

  ads.ShowInterstitial();
  EXPECT_TRUE(ads.adOpen());
  EXPECT_FALSE(ads.rewardedOpen());
  // Showing uses up the loaded ad, so another needs a new load request.
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "the ad never pauses the game";
  Seconds(10);
  EXPECT_TRUE(ads.adOpen()) << "an interstitial stays until the player closes it";
  EXPECT_EQ(Take(), Events{});

  ads.CloseOpenAd();
  EXPECT_FALSE(ads.adOpen());
  EXPECT_EQ(Take(), Events{}) << "the closed event waits for the next frame";
  Frames(1);
  EXPECT_EQ(Take(), Events{"closed"});

  // The load made in the close handler ran during the frame above; from here only the three
  // minutes of play are missing.
  EXPECT_FALSE(ads.IsInterstitialReady()) << "loaded by the handler, but held back by the pacing";
  Seconds(180);
  EXPECT_TRUE(ads.IsInterstitialReady());
  ads.ShowInterstitial();
  EXPECT_TRUE(ads.adOpen());
}

TEST_F(AdFixture, WindowedInterstitialsLoadAfterADelayAndARequestWaitsForFill) {
  // The reset also forgets the level completed in the fixture's constructor. It has to be noted
  // again below, or the pacing would hold the ad back whatever the fill.
  ads.Reset(AdServiceSettings{});  // as a windowed session starts it
  ads.Init(kGoodKey, kGameUnits);
  ads.NoteLevelCompleted();
  ads.SetFill(false);
  ads.LoadInterstitial();
  Seconds(5);
  EXPECT_FALSE(ads.IsInterstitialReady()) << "no fill, no ad";

  ads.SetFill(true);
  // The load delay runs from the moment fill comes on, not from the request, which has already
  // waited 5 s. The two waits bracket it: 84 frames are too few, 96 are enough.
  Seconds(1.4);
  EXPECT_FALSE(ads.IsInterstitialReady());
  Seconds(0.2);
  EXPECT_TRUE(ads.IsInterstitialReady()) << "the waiting request was filled once fill came on";
}

TEST_F(AdFixture, ShowingWhenNothingIsReadyDoesNothing) {
  StartServing();
  ads.ShowInterstitial();
  EXPECT_FALSE(ads.adOpen());
  ads.SetFill(false);
  ads.ShowRewardedVideo();
  EXPECT_FALSE(ads.adOpen());
  ads.CloseOpenAd();  // nothing open: harmless
  Frames(1);
  // The one event comes from turning fill off; the refused shows and the close with nothing open
  // add none.
  EXPECT_EQ(Take(), Events{"unavailable"});
}

// ---- pacing: what counts as play ----

TEST_F(AdFixture, APausedGameAndAnOpenAdAreNotPlay) {
  // Two stretches of 90 s that must not count are followed by 179 s and 1 s that do. Had even one
  // of the stretches counted, 90 + 179 would already exceed the 180 s needed and the check after
  // 179 s would fail.
  StartServing();
  ads.LoadInterstitial();
  ads.ShowInterstitial();
  Seconds(90);  // the ad is open
  ads.CloseOpenAd();
  ads.LoadInterstitial();
  Time::set_timeScale(0.0f);  // the game's pause menu
  Seconds(90);
  EXPECT_FALSE(ads.IsInterstitialReady());
  Time::set_timeScale(1.0f);
  Seconds(179);
  EXPECT_FALSE(ads.IsInterstitialReady());
  Seconds(1);
  EXPECT_TRUE(ads.IsInterstitialReady());

  ads.ShowRewardedVideo();
  ads.WatchRewardedToEnd();
  // The three minutes are already up here, so only the rewarded video closed in this same frame
  // holds the interstitial back; one frame later it is ready.
  EXPECT_FALSE(ads.IsInterstitialReady()) << "never straight after another ad";
  Frames(1);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

// A session's pacing as the game feeds it: nothing before the first completed level, none on
// a pause early in a level, and the next one only three minutes of play after the last.
TEST_F(AdFixture, TheGamesMomentsPaceTheInterstitials) {
  ads.Reset(AdServiceSettings{.fillAtStart = true, .pacing = {}});
  ads.Init(kGoodKey, kGameUnits);
  ads.LoadInterstitial();
  Frames(1);
  ads.NoteLevelStarted();
  // Long enough for the load delay to pass, so the missing completed level is the only thing left
  // to hold the ad back.
  Seconds(40);
  EXPECT_FALSE(ads.IsInterstitialReady()) << "no level completed yet";
  ads.NoteLevelCompleted();
  ads.NoteLevelStarted();  // the next level
  Seconds(10);
  EXPECT_FALSE(ads.IsInterstitialReady(AdMoment::Pause)) << "a pause 10 s into the level";
  // A refused show leaves the loaded ad in place: 20 s later, 30 s into the level, it is ready
  // without a new request.
  ads.ShowInterstitial(AdMoment::Pause);
  EXPECT_FALSE(ads.adOpen());
  Seconds(20);
  EXPECT_TRUE(ads.IsInterstitialReady(AdMoment::Pause));
  ads.ShowInterstitial(AdMoment::Pause);
  ASSERT_TRUE(ads.interstitialOpen());
  ads.CloseOpenAd();
  ads.LoadInterstitial();
  Seconds(179);
  EXPECT_FALSE(ads.IsInterstitialReady()) << "within three minutes of the last";
  Seconds(1.5);
  EXPECT_TRUE(ads.IsInterstitialReady());
}

TEST_F(AdFixture, PacingOffLetsInterstitialsFollowEachOther) {
  // The pacing set here survives the initialisation in the start-up helper. No frame runs inside
  // the loop, so each ad follows the last with no play in between.
  ads.SetPacing(AdPacing::Off());
  StartServing();
  for (int i = 0; i < 3; ++i) {
    ads.LoadInterstitial();
    ads.ShowInterstitial();
    ASSERT_TRUE(ads.adOpen()) << i;
    ads.CloseOpenAd();
  }
}

// ---- rewarded videos ----

TEST_F(AdFixture, ARewardedVideoWatchedToTheEndPaysOnce) {
  StartServing();
  ads.ShowRewardedVideo();
  ASSERT_TRUE(ads.rewardedOpen());
  // 4.9 s and then 0.2 s are 294 and 306 frames in all, either side of the 300 that make up the 5
  // s countdown.
  Seconds(4.9);
  EXPECT_EQ(Take(), Events{"unavailable"});
  Seconds(0.2);
  EXPECT_EQ(Take(), Events{"rewarded DefaultRewardedVideo"}) << "the countdown ended";
  EXPECT_TRUE(ads.rewardedOpen()) << "the player closes it";
  EXPECT_TRUE(ads.WatchRewardedToEnd());  // already watched: closes without paying again
  ads.CloseOpenAd();
  Seconds(10);
  // The log covers everything since the reward, so a second payment from watching again or from
  // the later close would show up here.
  EXPECT_EQ(Take(), Events{"available"}) << "the next one loads after the close";
}

TEST_F(AdFixture, ARewardedVideoNeverPaysFromInsideTheGamesCall) {
  StartServing();
  ads.ShowRewardedVideo();
  ASSERT_TRUE(ads.WatchRewardedToEnd());
  EXPECT_FALSE(ads.adOpen());
  // Both the show and the watched end have queued events by now, but none is delivered until the
  // engine runs a frame, which then hands over all three in the order they arose.
  EXPECT_EQ(Take(), Events{});
  Frames(1);
  EXPECT_EQ(Take(), (Events{"unavailable", "rewarded DefaultRewardedVideo", "available"}));
}

TEST_F(AdFixture, ARewardedVideoClosedEarlyPaysNothing) {
  StartServing();
  ads.ShowRewardedVideo();
  // Half a second short of the reward. The 10 s after the close show that the countdown does not
  // carry on without its ad.
  Seconds(4.5);
  ads.CloseOpenAd();
  Seconds(10);
  EXPECT_EQ(Take(), (Events{"unavailable", "available"}));
  EXPECT_FALSE(ads.WatchRewardedToEnd()) << "none is open any more";
}

TEST_F(AdFixture, TheAppInTheBackgroundStopsTheCountdown) {
  StartServing();
  ads.ShowRewardedVideo();
  ads.OnApplicationPause(true);
  // Six times the countdown passes in the background, yet the full 5 s are still to run
  // afterwards.
  Seconds(30);
  ads.OnApplicationPause(false);
  Seconds(4.9);
  EXPECT_EQ(Take(), Events{"unavailable"});
  Seconds(0.2);
  EXPECT_EQ(Take(), Events{"rewarded DefaultRewardedVideo"});
}

TEST_F(AdFixture, AvailabilityEventsFollowFillChangesOnly) {
  ads.Init(kGoodKey, kGameUnits);  // headless: no fill yet
  Frames(1);
  EXPECT_EQ(Take(), Events{});
  ads.SetFill(true);
  // Setting the value it already has is no change, so the pair gives one event.
  ads.SetFill(true);
  Frames(1);
  EXPECT_EQ(Take(), Events{"available"});
  EXPECT_TRUE(ads.IsRewardedVideoAvailable());
  ads.SetFill(false);
  ads.SetFill(false);
  Frames(1);
  EXPECT_EQ(Take(), Events{"unavailable"});
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  ads.SetFill(true);
  ads.SetFill(false);
  Frames(1);
  EXPECT_EQ(Take(), (Events{"available", "unavailable"})) << "each change is reported, in order";
}

// ---- banner ----

TEST_F(AdFixture, TheBannerShowsWhileFilledUntilHidden) {
  ads.Init(kGoodKey, kGameUnits);
  ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
  EXPECT_FALSE(ads.bannerShown());
  ads.SetFill(true);
  EXPECT_TRUE(ads.bannerShown()) << "the request waited for fill";
  EXPECT_EQ(ads.bannerPosition(), BannerPosition::Top);
  ads.HideBanner();
  // Hiding withdraws the request as well: if it were still waiting, fill coming back would show
  // the banner again.
  ads.SetFill(false);
  ads.SetFill(true);
  EXPECT_FALSE(ads.bannerShown());
}

// ---- start-up ----

TEST_F(AdFixture, ABadApplicationKeyLeavesTheServiceUnfilledWithOneMessage) {
  // Lengths 0, 8 and 10, around the nine characters of the key that is accepted.
  for (const std::string key : {"", "abcd1234", "abcde12345"}) {
    // A fresh start for each key, so that the single message is counted per key and not once for
    // the whole loop.
    ads.Reset(AdServiceSettings::Headless());
    // Fill is on, so the refusals below come from the key alone.
    ads.SetFill(true);
    ::testing::internal::CaptureStderr();
    ads.Init(key, kGameUnits);
    ads.Init(key, kGameUnits);  // the game may start its ad manager twice
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << "key \"" << key << "\": " << err;
    EXPECT_NE(err.find("no ads will be served"), std::string::npos) << err;
    EXPECT_NE(err.find(key.empty() ? "empty" : std::to_string(key.size()) + " characters"),
              std::string::npos)
        << err;
    ads.LoadInterstitial();
    ads.LoadBanner(BannerSize::Standard, BannerPosition::Top);
    EXPECT_FALSE(ads.initialised());
    EXPECT_FALSE(ads.IsInterstitialReady());
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    EXPECT_FALSE(ads.bannerShown());
  }
}

TEST_F(AdFixture, OnlyTheUnitsGivenToInitAreServed) {
  ads.SetFill(true);
  ads.Init(kGoodKey, {AdUnit::Interstitial});
  ads.LoadInterstitial();
  ads.LoadBanner(BannerSize::Large, BannerPosition::Bottom);
  EXPECT_TRUE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsRewardedVideoAvailable());
  EXPECT_FALSE(ads.bannerShown());
}

TEST_F(AdFixture, AnUnsubscribedHandlerHearsNothingMore) {
  int heard = 0;
  // Captured by reference because the handler needs a value that exists only once the subscription
  // returns; delivery comes later, in a frame, when it is set.
  int token = 0;
  token = ads.SubscribeRewardedVideoAvailabilityChanged([&](bool) {
    ++heard;
    ads.Unsubscribe(token);  // from inside its own delivery
  });
  ads.Init(kGoodKey, kGameUnits);
  ads.SetFill(true);
  ads.SetFill(false);
  Frames(1);
  // Both changes were queued before the frame, so unsubscribing also stops an event already
  // waiting for that handler.
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(Take(), (Events{"available", "unavailable"})) << "the others still hear both";
}

TEST_F(AdFixture, ANewSessionStartsTheAgentAfresh) {
  StartServing();
  ads.ShowRewardedVideo();
  // A second engine takes over the same agent while the first still has an ad open. The handlers
  // hold a pointer to their fixture, so any that survived into a new session could be called after
  // their owner is gone.
  Engine next;
  PlatformOptions headless;
  InstallAds(next, headless);
  EXPECT_FALSE(ads.adOpen());
  EXPECT_FALSE(ads.fill()) << "headless sessions start without fill";
  EXPECT_FALSE(ads.initialised());
  ads.Init(kGoodKey, kGameUnits);
  ads.SetFill(true);
  next.RunFrame(1.0f / 60.0f);
  EXPECT_EQ(Take(), Events{}) << "the old session's handlers are gone";
}

}  // namespace
}  // namespace parkade::test
