#include <gtest/gtest.h>

#include "platform/ads/InterstitialPacer.h"

namespace parkade::test {
namespace {

enum class Last { None, Interstitial, Rewarded, InterstitialThenRewarded };

struct Case {
  const char* what;
  AdPacing pacing;
  Last last;
  double playAfterInterstitial;  // play between the interstitial and what came after it
  double playAfterLast;          // play since the last ad
  bool allowed;
};

// Rows follow the rule table in InterstitialPacer.h.
const Case kCases[] = {
    {"first interstitial of a session", {}, Last::None, 0, 0, true},
    {"59.9 s after an interstitial", {}, Last::Interstitial, 0, 59.9, false},
    {"60 s after an interstitial", {}, Last::Interstitial, 0, 60.0, true},
    {"60 s summed from 1/60 s frames", {}, Last::Interstitial, 0, -1, true},
    {"rewarded closed just now, 60 s after an interstitial", {}, Last::InterstitialThenRewarded, 60, 0, false},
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
};

TEST(InterstitialPacer, FollowsItsRuleTable) {
  for (const Case& c : kCases) {
    InterstitialPacer pacer(c.pacing);
    pacer.AddPlay(5.0);  // some play before anything was shown
    if (c.last == Last::Interstitial || c.last == Last::InterstitialThenRewarded) pacer.InterstitialShown();
    if (c.last == Last::InterstitialThenRewarded) {
      pacer.AddPlay(c.playAfterInterstitial);
      pacer.RewardedShown();
    }
    if (c.last == Last::Rewarded) pacer.RewardedShown();
    if (c.playAfterLast < 0)
      for (int i = 0; i < 3600; ++i) pacer.AddPlay(1.0 / 60.0);
    else
      pacer.AddPlay(c.playAfterLast);
    EXPECT_EQ(pacer.Allows(), c.allowed) << c.what;
  }
}

}  // namespace
}  // namespace parkade::test
