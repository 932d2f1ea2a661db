#include "parking/Splash.h"

#include "core/AdsManager.h"
#include "core/StoreKeys.h"
#include "parking/GameManger.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

namespace parkade {

void Splash::Start() { gameMangerIns = GameManger::Instance; }

Routine Splash::Pause() {
  co_await Wait(kPauseSeconds);
  if (AdsManager* ads = AdsManager::Instance.get()) {
    ads->LoadInterstitialAd();
    ads->ShowInterstitial();
  }
  GameManger* m = gameMangerIns.get();
  if (!m) co_return;
  if (m->CompleteReward) m->CompleteReward->text = std::to_string(SettingsStore::Current().GetInt(StoreKeys::TotalCoins));
  if (m->CompletePanel) m->CompletePanel->SetActive(true);
  m->CloseBtn_fun();
  if (m->BeforeCompletePanel) m->BeforeCompletePanel->SetActive(false);
}

}  // namespace parkade
