#include "core/AdRequests.h"

#include "core/AdsManager.h"
#include "core/StoreKeys.h"
#include "platform/device/Device.h"
#include "platform/scene/Behaviour.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

namespace {
// Without the ad service (a scene started on its own) a request is dropped, as one that
// cannot be served is.
AdsManager* Service() { return AdsManager::Instance.get(); }
}  // namespace

void AdRequests::ShowAD() {
  if (AdsManager* ads = Service()) ads->ShowInterstitial();
}

void AdRequests::ShowRewarded(Behaviour& owner, int kind) const {
  if (CheckInternet()) {
    SettingsStore::Current().SetInt(StoreKeys::RewardedAd, kind);
    if (AdsManager* ads = Service()) ads->ShowRewardedVideo();
    return;
  }
  if (GameObject* dialog = InternetDialog.get()) dialog->SetActive(true);
  if (owner.gameObject().activeInHierarchy()) owner.StartCoroutine(HideDialogLater(InternetDialog));
}

bool AdRequests::CheckInternet() { return Device::IsOnline(); }

void AdRequests::HideInternetDialog() const {
  if (GameObject* dialog = InternetDialog.get()) dialog->SetActive(false);
}

Routine AdRequests::HideDialogLater(Ref<GameObject> dialog) {
  co_await WaitRealtime(kDialogSeconds);
  if (GameObject* d = dialog.get()) d->SetActive(false);
}

}  // namespace parkade
