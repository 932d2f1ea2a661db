/*
 * Runs one coroutine per enable that, after the wait, tries an interstitial and then opens the
 * completion panel through the cached or live manager.
 */
#include "custom/SplashCustom.h"

#include "core/AdsManager.h"
#include "custom/CustomManger.h"

namespace parkade {

void SplashCustom::Start() { manager = CustomManger::Instance; }

Routine SplashCustom::Pause() {
  co_await Wait(kPauseSeconds);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
  CustomManger* m = manager ? manager.get() : CustomManger::Instance.get();
  if (!m) co_return;
  m->OpenCompletePanel();
}

}  // namespace parkade
