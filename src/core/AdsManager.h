#pragma once
// AdsManager: the game's one persistent wrapper around the ad network. The first one created
// publishes itself in Instance and survives every scene load; a later copy removes its own
// object but still finishes its start-up (it links the menu and initialises the network).
//
// While enabled it listens to the network:
//   rewarded-video availability  -> "canShowAd" 1 or 0
//   rewarded video watched       -> the reward handler: pays the kind stored in "RewardedAd"
//   interstitial closed          -> LoadInterstitialAd (the next one is always on its way)
// It stops listening when disabled, so a removed copy never pays a reward a second time.
#include <vector>

#include "platform/ads/AdPacing.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AdsManager : public Behaviour {
  PARKADE_COMPONENT(AdsManager)
 public:
  static inline Ref<AdsManager> Instance;  // never cleared

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;

  void LoadInterstitialAd();  // asks for one unless one is ready
  void ShowInterstitial();    // only when one is ready
  void ShowInterstitialAt(AdMoment moment);
  // The pacing's view of the game: a driving scene's car placed, a level completed.
  static void LevelStarted();
  static void LevelCompleted();
  void ShowRewardedVideo() { TryShowRewardedVideo(); }  // only when one is available
  bool TryShowRewardedVideo();  // false when none was available
  void ShawBanner();          // standard banner at the top
  void HideBanner();

  // The reward handler: renews the link to the menu, then pays the stored reward kind.
  void RewardedVideoRewarded();
  void RewardedVideoAvailabilityChanged(bool available);

  Component* linkedMenuManager() const { return menuManagerIns.get(); }

 private:
  void LinkMenuManager();

  Ref<Component> menuManagerIns;
  NoCopy<std::vector<int>> subscriptions_;
};

}  // namespace parkade
