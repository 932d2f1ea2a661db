/*
 * Holds back the completion panel for the pause, with an interstitial requested just before it
 * opens.
 */
#include "parking/Splash.h"

#include "core/AdsManager.h"
#include "parking/GameManger.h"

namespace parkade {

void Splash::Start() { gameMangerIns = GameManger::Instance; }

Routine Splash::Pause() {
  co_await Wait(kPauseSeconds);
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->LoadInterstitialAd();
    ads->ShowInterstitial();
  }
  // Read after the wait, since OnEnable starts this routine before Start has filled the reference.
  GameManger* m = gameMangerIns.get();
  if (!m) co_return;
  m->OpenCompletePanel();
}

}  // namespace parkade
