#include "custom/SplashCustom.h"

#include "core/AdsManager.h"
#include "core/StoreKeys.h"
#include "custom/CustomManger.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

namespace parkade {

void SplashCustom::Start() { manager = CustomManger::Instance; }

Routine SplashCustom::Pause() {
  co_await Wait(kPauseSeconds);
  if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowInterstitial();
  CustomManger* m = manager ? manager.get() : CustomManger::Instance.get();
  if (!m) co_return;
  if (m->CompleteReward) m->CompleteReward->text = std::to_string(SettingsStore::Current().GetInt(StoreKeys::TotalCoins));
  if (m->CompletePanel) m->CompletePanel->SetActive(true);
  m->activePanel = m->CompletePanel;
  m->CloseBtn_fun();
  if (m->BeforeCompletePanel) m->BeforeCompletePanel->SetActive(false);
}

}  // namespace parkade
