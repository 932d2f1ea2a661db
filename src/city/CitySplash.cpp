/*
 * Runs the fill bar and the timed hand-over to the completion panel as coroutines that share
 * filler and cityMangerIns.
 */
#include "city/CitySplash.h"

#include "city/CityManger.h"
#include "core/AdsManager.h"
#include "platform/ui/Image.h"

namespace parkade {

void CitySplash::OnEnable() {
  StartCoroutine(Fill());
  StartCoroutine(Pause());
}

void CitySplash::Start() {
  cityMangerIns = CityManger::Instance;
  StartCoroutine(Fill());
}

Routine CitySplash::Fill() {
  // About 110 steps of 0.009 reach 0.99: some 11 s for one routine, 5.5 s for two sharing filler,
  // inside the 6 s pause.
  while (filler < kFillEnd) {
    co_await Wait(kFillTick);
    filler += kFillStep;
    if (fillerImg) fillerImg->fillAmount = filler;
  }
}

Routine CitySplash::Pause() {
  co_await Wait(kPauseSeconds);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
  // Tries again if Start found no manager yet; still without one, no panel opens.
  if (!cityMangerIns) cityMangerIns = CityManger::Instance;
  CityManger* m = cityMangerIns.get();
  if (!m) co_return;
  m->OpenCompletePanel();
}

}  // namespace parkade
