#pragma once
// AdNetwork: the game's local ad service. Nothing is fetched from anywhere: the ads are
// overlays the service draws itself, and "fill" says whether it has any to give.
//
// One agent per process (Agent()); each session starts it afresh (Reset, from InstallAds),
// which drops its subscribers, its ads and its pacing history.
//
// Serving needs Init with a valid application key and the unit in Init's list; before
// that, or with a bad key, every request goes unfilled.
//
// | unit          | loads when                                          | shows                          | ends                                                      |
// |---------------|-----------------------------------------------------|--------------------------------|-----------------------------------------------------------|
// | interstitial  | LoadInterstitial asked for one; the request waits   | ShowInterstitial, when ready   | CloseOpenAd (the player's "X"): InterstitialClosed fires  |
// |               | while fill is off and is filled once it comes on    | and the pacing allows it (for  |                                                           |
// |               |                                                     | the moment it is asked at)     |                                                           |
// | rewarded      | by itself: after Init, when fill comes on, and      | ShowRewardedVideo, when        | after rewardedSeconds it pays (Rewarded fires) and waits  |
// |               | again after each one has closed                     | available                      | for the close; closed before that it pays nothing         |
// | banner        | LoadBanner; shown until HideBanner                  | a strip at the given position  | HideBanner                                                |
//
// A load takes loadSeconds of real time (0 in a headless run: ready at once). Fill off drops
// every loaded ad (a pending interstitial request stays); fill on loads them again. Only one
// full-screen ad is open at a time; the game's time scale is never touched.
//
// Events are queued and delivered by the ad system at the start of the next frame, on the
// main thread, never from inside a call the game made: ShowRewardedVideo never pays at once.
// RewardedVideoAvailabilityChanged fires only when the availability really changes.
#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdListeners.h"
#include "platform/ads/AdServiceSettings.h"
#include "platform/ads/AdUnit.h"
#include "platform/ads/InterstitialPacer.h"

namespace parkade {

class AdNetwork {
 public:
  static constexpr const char* kRewardedPlacement = "DefaultRewardedVideo";

  static AdNetwork& Agent();

  // Starts the agent afresh for a session.
  void Reset(const AdServiceSettings& settings);

  void Init(const std::string& appKey, const std::vector<AdUnit>& units);
  bool initialised() const { return serving_; }
  const std::vector<AdUnit>& units() const { return units_; }

  bool IsInterstitialReady(AdMoment moment = AdMoment::Any) const;
  void LoadInterstitial();
  void ShowInterstitial(AdMoment moment = AdMoment::Any);
  // What the pacing needs to know of the game (InterstitialPacer).
  void NoteLevelStarted() { pacer_.LevelStarted(); }
  void NoteLevelCompleted() { pacer_.LevelCompleted(); }
  bool IsRewardedVideoAvailable() const;
  void ShowRewardedVideo();
  void LoadBanner(BannerSize size, BannerPosition pos);
  void HideBanner();
  bool bannerShown() const { return banner_.state == Load::Ready; }
  BannerSize bannerSize() const { return bannerSize_; }
  BannerPosition bannerPosition() const { return bannerPosition_; }
  // The app going to the background stops the service's clock: loads, the rewarded
  // countdown and play time all wait.
  void OnApplicationPause(bool paused);

  int SubscribeRewardedVideoAvailabilityChanged(std::function<void(bool)> fn);
  int SubscribeRewardedVideoRewarded(std::function<void(const std::string& placement)> fn);
  int SubscribeInterstitialClosed(std::function<void()> fn);
  void Unsubscribe(int token);

  // Control, for the script driver and tests.
  void SetFill(bool on);
  bool fill() const { return fill_; }
  void SetPacing(AdPacing pacing) { pacer_.set_pacing(pacing); }
  const AdPacing& pacing() const { return pacer_.pacing(); }
  bool adOpen() const { return open_ != Open::None; }
  bool interstitialOpen() const { return open_ == Open::Interstitial; }
  bool rewardedOpen() const { return open_ == Open::Rewarded; }
  bool rewardEarned() const { return rewardEarned_; }
  double rewardedSecondsLeft() const { return rewardedLeft_; }
  // Ends the open rewarded video as if watched through, pays and closes it; false when
  // no rewarded video is open.
  bool WatchRewardedToEnd();
  // Closes whatever is open; a rewarded video closed before its end pays nothing.
  void CloseOpenAd();

  // The ad system's frame step: `realSeconds` of unscaled time; `playing` when the game's
  // time scale is above 0.
  void Advance(double realSeconds, bool playing);
  void DeliverEvents();

 private:
  enum class Load { None, Loading, Ready };
  enum class Open { None, Interstitial, Rewarded };
  struct Slot {
    Load state = Load::None;
    double left = 0.0;  // seconds until a load in progress is ready
  };
  struct Event {
    enum Kind { Availability, Rewarded, InterstitialClosed } kind;
    bool available = false;
  };

  bool Serves(AdUnit unit) const;
  void StartLoads();
  void StartLoad(Slot& slot);
  void AdvanceLoads(double seconds);
  void AdvanceRewarded(double seconds);
  void PayReward();
  void NoteAvailability();

  AdServiceSettings settings_;
  InterstitialPacer pacer_;
  bool serving_ = false;
  bool keyReported_ = false;
  std::vector<AdUnit> units_;
  bool fill_ = true;
  bool paused_ = false;

  Slot interstitial_, rewarded_, banner_;
  bool interstitialWanted_ = false;
  bool bannerWanted_ = false;
  BannerSize bannerSize_ = BannerSize::Standard;
  BannerPosition bannerPosition_ = BannerPosition::Top;

  Open open_ = Open::None;
  double rewardedLeft_ = 0.0;
  bool rewardEarned_ = false;
  bool reportedAvailable_ = false;

  std::vector<Event> queue_;
  AdListeners<bool> availability_;
  AdListeners<const std::string&> rewardedListeners_;
  AdListeners<> closed_;
  int nextToken_ = 1;
};

}  // namespace parkade
