#pragma once
// Keeps the play time since the last ads and decides whether an interstitial may be shown.
//
// | rule                      | an interstitial is refused while                                   |
// |---------------------------|--------------------------------------------------------------------|
// | afterFirstCompletedLevel  | no level has been completed in this session                        |
// | minSecondsBetween = S > 0 | one was shown before and less than S s of play have passed since it |
// | requirePlayBetween        | a full-screen ad (either kind) was shown and no play has passed since |
// | pauseGraceSeconds = G > 0 | asked at a pause press, less than G s of play after a level start  |
// | none of them              | never                                                              |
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
  void LevelStarted();
  void LevelCompleted();
  bool Allows(AdMoment moment = AdMoment::Any) const;

  double playSinceInterstitial() const { return playSinceInterstitial_; }

 private:
  AdPacing pacing_;
  void FullScreenAdShown();

  bool interstitialShown_ = false;
  bool anyAdShown_ = false;
  bool levelCompleted_ = false;
  bool levelStarted_ = false;
  double playSinceLevelStart_ = 0.0;
  double playSinceInterstitial_ = 0.0;
  double playSinceAnyAd_ = 0.0;
};

}  // namespace parkade
