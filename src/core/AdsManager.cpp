/*
 * Connects the game to the ad network: calls ask it to load or show ads, and its events come back
 * through subscriptions held between OnEnable and OnDisable. A rewarded video takes two separate
 * steps, the request to show it and the later event that pays. What links the two is the kind in
 * the settings store, so it has to be written before the video is requested.
 */
#include "core/AdsManager.h"

#include <string>

#include "core/RewardDispatch.h"
#include "core/StoreKeys.h"
#include "core/Utilities.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

void AdsManager::Awake() {
  if (!Instance) {
    Instance = this;
    DontDestroyOnLoad(&gameObject());
  } else if (Instance.get() != this) {
    // Destroying the object does not end this method, so the lines below still run for a
    // duplicate.
    Destroy(&gameObject());
  }
  LinkMenuManager();
  AdNetwork::Agent().Init(AdSettings::AppKey(),
                          {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
}

void AdsManager::LinkMenuManager() {
  // A live link is kept; the search runs only when there is none or the linked menu has been
  // destroyed.
  if (menuManagerIns) return;
  if (Component* menu = Operations::FindTarget(RewardDispatch::kMenuManager)) menuManagerIns = menu;
}

void AdsManager::OnEnable() {
  AdNetwork& ads = AdNetwork::Agent();
  // The handlers hold a checked reference instead of a bare this, so an event that arrives after
  // this object is destroyed does nothing.
  const Ref<AdsManager> self(this);
  subscriptions_.value = {
      ads.SubscribeRewardedVideoAvailabilityChanged([self](bool available) {
        if (AdsManager* m = self.get()) m->RewardedVideoAvailabilityChanged(available);
      }),
      ads.SubscribeRewardedVideoRewarded([self](const std::string&) {
        if (AdsManager* m = self.get()) m->RewardedVideoRewarded();
      }),
      ads.SubscribeInterstitialClosed([self] {
        if (AdsManager* m = self.get()) m->LoadInterstitialAd();
      }),
  };
}

void AdsManager::OnDisable() {
  for (int token : subscriptions_.value) AdNetwork::Agent().Unsubscribe(token);
  // Emptying the list keeps a second disable from unsubscribing the same tokens again.
  subscriptions_.value.clear();
}

void AdsManager::Start() { LoadInterstitialAd(); }

void AdsManager::OnApplicationPause(bool paused) { AdNetwork::Agent().OnApplicationPause(paused); }

void AdsManager::LoadInterstitialAd() {
  AdNetwork& ads = AdNetwork::Agent();
  if (!ads.IsInterstitialReady()) ads.LoadInterstitial();
}

void AdsManager::ShowInterstitial() { ShowInterstitialAt(AdMoment::Any); }

void AdsManager::ShowInterstitialAt(AdMoment moment) {
  AdNetwork& ads = AdNetwork::Agent();
  // Readiness is asked for the same moment that is then shown, so the answer fits this request;
  // when it is no, the request is dropped and not queued.
  if (ads.IsInterstitialReady(moment)) ads.ShowInterstitial(moment);
}

void AdsManager::LevelStarted() { AdNetwork::Agent().NoteLevelStarted(); }
void AdsManager::LevelCompleted() { AdNetwork::Agent().NoteLevelCompleted(); }

// True means only that the video was requested. Payment waits for the network's rewarded event, so
// callers must not grant anything on this result.
bool AdsManager::TryShowRewardedVideo() {
  AdNetwork& ads = AdNetwork::Agent();
  if (!ads.IsRewardedVideoAvailable()) return false;
  ads.ShowRewardedVideo();
  return true;
}

void AdsManager::ShawBanner() { AdNetwork::Agent().LoadBanner(BannerSize::Standard, BannerPosition::Top); }

void AdsManager::HideBanner() { AdNetwork::Agent().HideBanner(); }

void AdsManager::RewardedVideoAvailabilityChanged(bool available) {
  SettingsStore::Current().SetInt(Utilities::canShowAd, available ? 1 : 0);
}

void AdsManager::RewardedVideoRewarded() {
  // The menu scene may have been reloaded since the link was taken: a dead link reads empty.
  LinkMenuManager();
  RewardDispatch::Pay(SettingsStore::Current().GetInt(StoreKeys::RewardedAd), menuManagerIns.get());
}

}  // namespace parkade
