/*
 * Adds each slice of play to three counters that different events set back to zero, and Allows
 * compares them with the pacing limits. The flags beside them tell "never happened" from "happened
 * just now", since the counter is 0 in both cases.
 */
#include "platform/ads/InterstitialPacer.h"

namespace parkade {

namespace {
// Play time is summed from frame times; a minute of 1/60 s frames may fall a hair short.
constexpr double kEpsilon = 1e-6;
}  // namespace

void InterstitialPacer::AddPlay(double seconds) {
  if (seconds <= 0.0) return;
  playSinceInterstitial_ += seconds;
  playSinceAnyAd_ += seconds;
  playSinceLevelStart_ += seconds;
}

void InterstitialPacer::LevelStarted() {
  levelStarted_ = true;
  playSinceLevelStart_ = 0.0;
}

void InterstitialPacer::LevelCompleted() { levelCompleted_ = true; }

void InterstitialPacer::InterstitialShown() {
  interstitialShown_ = true;
  playSinceInterstitial_ = 0.0;
  FullScreenAdShown();
}

void InterstitialPacer::RewardedShown() { FullScreenAdShown(); }

// An interstitial resets this counter as well as its own; a rewarded video resets only this one,
// leaving the minimum gap between interstitials untouched.
void InterstitialPacer::FullScreenAdShown() {
  anyAdShown_ = true;
  playSinceAnyAd_ = 0.0;
}

bool InterstitialPacer::Allows(AdMoment moment) const {
  if (pacing_.afterFirstCompletedLevel && !levelCompleted_) return false;
  // With a grace of 30, a pause 12 s into a level is refused, while the same request made with Any
  // skips this rule.
  if (moment == AdMoment::Pause && pacing_.pauseGraceSeconds > 0.0 && levelStarted_ &&
      playSinceLevelStart_ + kEpsilon < pacing_.pauseGraceSeconds)
    return false;
  if (pacing_.minSecondsBetween > 0.0 && interstitialShown_ &&
      playSinceInterstitial_ + kEpsilon < pacing_.minSecondsBetween)
    return false;
  // Needs no epsilon: the counter is exactly 0 after an ad, and any positive frame time lifts it.
  if (pacing_.requirePlayBetween && anyAdShown_ && playSinceAnyAd_ <= 0.0) return false;
  return true;
}

}  // namespace parkade
