/*
 * Plays the part of an ad service with countdowns: each ad unit has a slot that is empty, loading
 * or ready, and at most one full-screen ad is open at a time. Requests set wanted flags,
 * StartLoads turns them into loads when fill and the served units allow, and Advance runs the
 * clocks. Results go into a queue that DeliverEvents hands to the subscribers, so a request never
 * calls a handler directly. Init has to succeed before anything loads.
 */
#include "platform/ads/AdNetwork.h"

// Sections: agent · init · interstitial · rewarded · banner · control · frame step · events

#include <algorithm>
#include <cstdio>

#include "platform/ads/AdSettings.h"

namespace parkade {

std::string_view ToString(AdUnit unit) {
  switch (unit) {
    case AdUnit::RewardedVideo: return "rewarded video";
    case AdUnit::Interstitial: return "interstitial";
    case AdUnit::Banner: return "banner";
  }
  return "?";
}

// ---- agent ----

AdNetwork& AdNetwork::Agent() {
  static AdNetwork agent;
  return agent;
}

// Assigning a fresh object also drops the subscribers, the open ad and queued events. The token
// counter is carried over so that a token from before cannot remove a later subscriber.
void AdNetwork::Reset(const AdServiceSettings& settings) {
  const int nextToken = nextToken_;  // tokens stay unique across sessions
  *this = AdNetwork();
  nextToken_ = nextToken;
  settings_ = settings;
  pacer_.set_pacing(settings.pacing);
  fill_ = settings.fillAtStart;
}

// ---- init ----

void AdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
  const std::string problem = AdSettings::CheckAppKey(appKey);
  if (!problem.empty()) {
    // One report until the next Reset, however often Init is tried with a bad key.
    if (!keyReported_)
      std::fprintf(stderr, "parkade: ads: %s; no ads will be served (set %s to a %zu-character key)\n",
                   problem.c_str(), AdSettings::kAppKeyVariable, AdSettings::kAppKeyLength);
    keyReported_ = true;
    return;
  }
  serving_ = true;
  units_ = units;
  // Starts the rewarded video without being asked; interstitial and banner wait for their wanted
  // flags.
  StartLoads();
}

bool AdNetwork::Serves(AdUnit unit) const {
  return serving_ && std::find(units_.begin(), units_.end(), unit) != units_.end();
}

// ---- interstitial ----

bool AdNetwork::IsInterstitialReady(AdMoment moment) const {
  // An ad the pacer holds back stays loaded and can be shown at a later moment.
  return interstitial_.state == Load::Ready && pacer_.Allows(moment);
}

void AdNetwork::LoadInterstitial() {
  if (!Serves(AdUnit::Interstitial) || interstitial_.state != Load::None) return;
  // With fill off, the wish is remembered and SetFill(true) starts the load.
  interstitialWanted_ = true;
  StartLoads();
}

void AdNetwork::ShowInterstitial(AdMoment moment) {
  if (adOpen() || !IsInterstitialReady(moment)) return;
  // Showing uses up the ad, and with the wish cleared the next one needs another LoadInterstitial.
  interstitial_ = {};
  interstitialWanted_ = false;
  open_ = Open::Interstitial;
  pacer_.InterstitialShown();
}

// ---- rewarded ----

bool AdNetwork::IsRewardedVideoAvailable() const { return rewarded_.state == Load::Ready; }

void AdNetwork::ShowRewardedVideo() {
  if (adOpen() || !IsRewardedVideoAvailable()) return;
  rewarded_ = {};
  open_ = Open::Rewarded;
  rewardedLeft_ = settings_.rewardedSeconds;
  rewardEarned_ = false;
  pacer_.RewardedShown();
  // The emptied slot makes the video unavailable, which subscribers hear as a change to false.
  NoteAvailability();
}

// Pays first if the countdown has not done so, then closes, so the reward is queued ahead of any
// availability change the closing causes.
bool AdNetwork::WatchRewardedToEnd() {
  if (!rewardedOpen()) return false;
  if (!rewardEarned_) PayReward();
  CloseOpenAd();
  return true;
}

void AdNetwork::PayReward() {
  // Keeps AdvanceRewarded and WatchRewardedToEnd from paying twice for one video.
  rewardEarned_ = true;
  rewardedLeft_ = 0.0;
  queue_.push_back({Event::Rewarded});
}

// ---- banner ----

void AdNetwork::LoadBanner(BannerSize size, BannerPosition pos) {
  if (!Serves(AdUnit::Banner)) return;
  bannerSize_ = size;
  bannerPosition_ = pos;
  bannerWanted_ = true;
  StartLoads();
}

void AdNetwork::HideBanner() {
  // With the wish left on, the next StartLoads would fetch the banner again.
  bannerWanted_ = false;
  banner_ = {};
}

// ---- control ----

void AdNetwork::OnApplicationPause(bool paused) { paused_ = paused; }

void AdNetwork::SetFill(bool on) {
  fill_ = on;
  if (on) {
    StartLoads();
    return;
  }
  // The loaded ads go; what was asked for stays asked for.
  if (interstitial_.state != Load::None) interstitialWanted_ = true;
  // Only the slots are emptied; an ad already open stays open and can still pay its reward.
  interstitial_ = rewarded_ = banner_ = {};
  NoteAvailability();
}

void AdNetwork::CloseOpenAd() {
  const Open was = open_;
  // Cleared before StartLoads, which fetches no rewarded video while one is open. Closing before
  // the countdown has ended queues no reward.
  open_ = Open::None;
  rewardedLeft_ = 0.0;
  rewardEarned_ = false;
  if (was == Open::Interstitial) queue_.push_back({Event::InterstitialClosed});
  if (was == Open::Rewarded) StartLoads();
}

// ---- loading ----

void AdNetwork::StartLoads() {
  if (!fill_) return;
  if (interstitialWanted_ && interstitial_.state == Load::None && Serves(AdUnit::Interstitial))
    StartLoad(interstitial_);
  // The next rewarded video is fetched while none is open, like a real service's cache.
  if (rewarded_.state == Load::None && !rewardedOpen() && Serves(AdUnit::RewardedVideo))
    StartLoad(rewarded_);
  if (bannerWanted_ && banner_.state == Load::None && Serves(AdUnit::Banner)) StartLoad(banner_);
  NoteAvailability();
}

void AdNetwork::StartLoad(Slot& slot) {
  // With a load time of zero the ad is ready at once, without waiting for a frame step.
  slot.state = settings_.loadSeconds > 0.0f ? Load::Loading : Load::Ready;
  slot.left = settings_.loadSeconds;
}

// ---- frame step ----

void AdNetwork::Advance(double realSeconds, bool playing) {
  if (paused_ || realSeconds <= 0.0) return;
  // Time with an ad open does not count as play for the pacer, though loads go on during it.
  if (playing && !adOpen()) pacer_.AddPlay(realSeconds);
  AdvanceLoads(realSeconds);
  AdvanceRewarded(realSeconds);
}

void AdNetwork::AdvanceLoads(double seconds) {
  for (Slot* slot : {&interstitial_, &rewarded_, &banner_}) {
    if (slot->state != Load::Loading) continue;
    // With 0.5 s left and steps of 0.2 s, the slot turns ready on the third step.
    slot->left -= seconds;
    if (slot->left <= 0.0) slot->state = Load::Ready;
  }
  NoteAvailability();
}

void AdNetwork::AdvanceRewarded(double seconds) {
  if (!rewardedOpen() || rewardEarned_) return;
  rewardedLeft_ -= seconds;
  if (rewardedLeft_ <= 0.0) PayReward();
}

// ---- events ----

void AdNetwork::NoteAvailability() {
  const bool now = IsRewardedVideoAvailable();
  // Compares with the last value queued, so repeated calls add an event only when availability has
  // changed.
  if (now == reportedAvailable_) return;
  reportedAvailable_ = now;
  queue_.push_back({Event::Availability, now});
}

int AdNetwork::SubscribeRewardedVideoAvailabilityChanged(std::function<void(bool)> fn) {
  availability_.Add(nextToken_, std::move(fn));
  return nextToken_++;
}

int AdNetwork::SubscribeRewardedVideoRewarded(std::function<void(const std::string&)> fn) {
  rewardedListeners_.Add(nextToken_, std::move(fn));
  return nextToken_++;
}

int AdNetwork::SubscribeInterstitialClosed(std::function<void()> fn) {
  closed_.Add(nextToken_, std::move(fn));
  return nextToken_++;
}

void AdNetwork::Unsubscribe(int token) {
  // All three lists draw tokens from one counter, so a token is in at most one of them and the
  // search can stop there.
  if (availability_.Remove(token)) return;
  if (rewardedListeners_.Remove(token)) return;
  closed_.Remove(token);
}

void AdNetwork::DeliverEvents() {
  // What the handlers cause is queued for the next frame.
  const std::vector<Event> batch = std::move(queue_);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly before handlers add
  // to it.
  queue_.clear();
  static const std::string placement = kRewardedPlacement;
  for (const Event& e : batch) {
    switch (e.kind) {
      case Event::Availability: availability_.Notify(e.available); break;
      case Event::Rewarded: rewardedListeners_.Notify(placement); break;
      case Event::InterstitialClosed: closed_.Notify(); break;
    }
  }
}

}  // namespace parkade
