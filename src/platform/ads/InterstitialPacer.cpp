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
}

void InterstitialPacer::InterstitialShown() {
  interstitialShown_ = true;
  playSinceInterstitial_ = 0.0;
  FullScreenAdShown();
}

void InterstitialPacer::RewardedShown() { FullScreenAdShown(); }

void InterstitialPacer::FullScreenAdShown() {
  anyAdShown_ = true;
  playSinceAnyAd_ = 0.0;
}

bool InterstitialPacer::Allows() const {
  if (pacing_.minSecondsBetween > 0.0 && interstitialShown_ &&
      playSinceInterstitial_ + kEpsilon < pacing_.minSecondsBetween)
    return false;
  if (pacing_.requirePlayBetween && anyAdShown_ && playSinceAnyAd_ <= 0.0) return false;
  return true;
}

}  // namespace parkade
