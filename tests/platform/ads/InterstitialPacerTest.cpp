/*
 * Puts InterstitialPacer through a table of short histories and checks whether it then allows an
 * interstitial. For each row the loop replays the same order of events: a completed level, some
 * play, the ads shown, the play after them and, last, a level start. Time passes only through
 * AddPlay, so a row can cover minutes without waiting.
 */
#include <gtest/gtest.h>

#include "platform/ads/InterstitialPacer.h"

namespace parkade::test {
namespace {

// The combined value tells the two waits apart: with 180 s of play since the interstitial but none
// since the rewarded ad, the pacer must still refuse.
enum class Last { None, Interstitial, Rewarded, InterstitialThenRewarded };

struct Case {
  const char* what;
  AdPacing pacing;
  Last last;
  double playAfterInterstitial;  // play between the interstitial and what came after it
  double playAfterLast;          // play since the last ad
  bool allowed;
  // Rows are filled in by position, so one that sets the moment must spell out levelCompleted
  // first.
  bool levelCompleted = true;       // a level was completed before anything was shown
  AdMoment moment = AdMoment::Any;  // where the game asks
  // With no level start the wait for a pause does not apply, so the row that leaves this at -1 is
  // allowed.
  double levelStartedBefore = -1;   // play since the last level start; below 0: none yet
};

// Rows follow the rule table in InterstitialPacer.h.
const Case kCases[] = {
    {"first interstitial of a session", {}, Last::None, 0, 0, true},
    {"before any level was completed", {}, Last::None, 0, 0, false, false},
    {"completion rule off, before any level was completed", {.afterFirstCompletedLevel = false}, Last::None, 0, 0,
     true, false},
    {"179.9 s after an interstitial", {}, Last::Interstitial, 0, 179.9, false},
    {"180 s after an interstitial", {}, Last::Interstitial, 0, 180.0, true},
    {"180 s summed from 1/60 s frames", {}, Last::Interstitial, 0, -1, true},
    {"rewarded closed just now, 180 s after an interstitial", {}, Last::InterstitialThenRewarded, 180, 0, false},
    {"rewarded closed just now, no interstitial yet", {}, Last::Rewarded, 0, 0, false},
    {"a frame after a rewarded, no interstitial yet", {}, Last::Rewarded, 0, 0.02, true},
    {"play-between only, right after an interstitial", {.minSecondsBetween = 0, .requirePlayBetween = true},
     Last::Interstitial, 0, 0, false},
    {"play-between only, a frame later", {.minSecondsBetween = 0, .requirePlayBetween = true},
     Last::Interstitial, 0, 0.02, true},
    {"60 s rule only, right after a rewarded", {.minSecondsBetween = 60, .requirePlayBetween = false},
     Last::Rewarded, 0, 0, true},
    {"60 s rule only, 30 s after an interstitial", {.minSecondsBetween = 60, .requirePlayBetween = false},
     Last::Interstitial, 0, 30, false},
    {"both off, right after an interstitial", AdPacing::Off(), Last::Interstitial, 0, 0, true},
    {"both off, right after a rewarded", AdPacing::Off(), Last::InterstitialThenRewarded, 0, 0, true},
    {"a pause 29.9 s into a level", {}, Last::None, 0, 0, false, true, AdMoment::Pause, 29.9},
    {"a pause 30 s into a level", {}, Last::None, 0, 0, true, true, AdMoment::Pause, 30.0},
    {"a level end 5 s into a level", {}, Last::None, 0, 0, true, true, AdMoment::Any, 5.0},
    {"a pause with no level started", {}, Last::None, 0, 0, true, true, AdMoment::Pause},
    {"all off, a pause at a level start", AdPacing::Off(), Last::None, 0, 0, true, false, AdMoment::Pause, 0.0},
};

TEST(InterstitialPacer, FollowsItsRuleTable) {
  for (const Case& c : kCases) {
    InterstitialPacer pacer(c.pacing);
    if (c.levelCompleted) pacer.LevelCompleted();
    // The first interstitial is allowed after these 5 s, which shows that the 180 s are counted
    // from an earlier ad and not from the start of the session.
    pacer.AddPlay(5.0);  // some play before anything was shown
    if (c.last == Last::Interstitial || c.last == Last::InterstitialThenRewarded) pacer.InterstitialShown();
    if (c.last == Last::InterstitialThenRewarded) {
      pacer.AddPlay(c.playAfterInterstitial);
      pacer.RewardedShown();
    }
    if (c.last == Last::Rewarded) pacer.RewardedShown();
    // A negative value asks for 180 s as 10800 frames of 1/60 s. That fraction has no exact
    // double, so the sum can miss 180 by a hair and the pacer must allow it all the same.
    if (c.playAfterLast < 0)
      for (int i = 0; i < 10800; ++i) pacer.AddPlay(1.0 / 60.0);
    else
      pacer.AddPlay(c.playAfterLast);
    // Zero is a real case, a pause right at the level start, so only negative values skip this.
    // The 5 s played earlier must not count towards the level: the 29.9 s row would otherwise
    // reach 34.9 s and be allowed.
    if (c.levelStartedBefore >= 0) {
      pacer.LevelStarted();
      pacer.AddPlay(c.levelStartedBefore);
    }
    EXPECT_EQ(pacer.Allows(c.moment), c.allowed) << c.what;
  }
}

}  // namespace
}  // namespace parkade::test
