/*
 * Passes a scene manager's ad requests on to the ad service and explains in a dialog why a
 * rewarded video cannot be shown. A rewarded request checks the connection first, then stores the
 * kind and asks for the video. Being offline and having no video both end in ShowDialog, which
 * picks the wording and starts the timer that hides the panel again.
 */
#include "core/AdRequests.h"

#include "core/AdsManager.h"
#include "core/StoreKeys.h"
#include "platform/device/Device.h"
#include "platform/scene/Behaviour.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

namespace parkade {

namespace {
Text* TextAt(GameObject& dialog, const char* name) {
  Transform* t = dialog.transform().Find(name);
  return t ? t->GetComponent<Text>() : nullptr;
}

// Without the ad service (a scene started on its own) a request is dropped, as one that
// cannot be served is.
AdsManager* Service() { return AdsManager::Instance.get(); }
}  // namespace

void AdRequests::ShowADOnPause() {
  if (AdsManager* ads = Service()) ads->ShowInterstitialAt(AdMoment::Pause);
}

void AdRequests::ShowAD() {
  if (AdsManager* ads = Service()) ads->ShowInterstitial();
}

void AdRequests::ShowRewarded(Behaviour& owner, int kind) {
  if (CheckInternet()) {
    SettingsStore::Current().SetInt(StoreKeys::RewardedAd, kind);
    AdsManager* ads = Service();
    // Without a service the test stops at the null pointer, so no dialog appears either.
    if (ads && !ads->TryShowRewardedVideo()) ShowDialog(owner, true);
    return;
  }
  ShowDialog(owner, false);
}

void AdRequests::ShowDialog(Behaviour& owner, bool noVideo) {
  GameObject* dialog = InternetDialog.get();
  if (!dialog) return;
  Text* title = TextAt(*dialog, "Title");
  Text* text = TextAt(*dialog, "Text");
  // The scene's own words are read once, before the first overwrite; reading them on a later call
  // could pick up the "No video" wording as the offline one.
  if (!wordsKept_) {
    offlineTitle_ = title ? title->text : "";
    offlineText_ = text ? text->text : "";
    wordsKept_ = true;
  }
  if (title) title->text = noVideo ? "No video" : offlineTitle_;
  if (text) text->text = noVideo ? kNoVideo : offlineText_;
  dialog->SetActive(true);
  // The hiding timer is a coroutine on the owner, so it is started only while the owner is active
  // in the hierarchy.
  if (owner.gameObject().activeInHierarchy()) owner.StartCoroutine(HideDialogLater(InternetDialog));
}

bool AdRequests::CheckInternet() { return Device::IsOnline(); }

void AdRequests::HideInternetDialog() const {
  if (GameObject* dialog = InternetDialog.get()) dialog->SetActive(false);
}

// The reference is looked up only after the wait, since the dialog may be gone with its scene by
// then.
Routine AdRequests::HideDialogLater(Ref<GameObject> dialog) {
  co_await WaitRealtime(kDialogSeconds);
  if (GameObject* d = dialog.get()) d->SetActive(false);
}

}  // namespace parkade
