#pragma once
// Keeps the play time since the last ads and decides whether an interstitial may be shown.
//
// | rule                      | an interstitial is refused while                                   |
// |---------------------------|--------------------------------------------------------------------|
// | minSecondsBetween = S > 0 | one was shown before and less than S s of play have passed since it |
// | requirePlayBetween        | a full-screen ad (either kind) was shown and no play has passed since |
// | neither                   | never                                                              |
//
// The first interstitial of a session is never held back by the first rule.
#include "platform/ads/AdPacing.h"

namespace parkade {

class InterstitialPacer {
 public:
  explicit InterstitialPacer(AdPacing pacing = {}) : pacing_(pacing) {}

  void set_pacing(AdPacing pacing) { pacing_ = pacing; }
  const AdPacing& pacing() const { return pacing_; }

  void AddPlay(double seconds);
  void InterstitialShown();
  void RewardedShown();
  bool Allows() const;

  double playSinceInterstitial() const { return playSinceInterstitial_; }

 private:
  AdPacing pacing_;
  void FullScreenAdShown();

  bool interstitialShown_ = false;
  bool anyAdShown_ = false;
  double playSinceInterstitial_ = 0.0;
  double playSinceAnyAd_ = 0.0;
};

}  // namespace parkade
