#pragma once
// A bare engine with the ad service installed as a headless session installs it, and a log
// of every event the agent delivers, so tests see what the game's handlers would see.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/scene/Time.h"

namespace parkade::test {

inline const std::vector<AdUnit> kGameUnits = {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner};
inline const std::string kGoodKey = "abcde1234";

class AdFixture : public ::testing::Test {
 protected:
  AdFixture() {
    PlatformOptions headless;
    headless.headless = true;
    InstallAds(engine, headless);
    ads.NoteLevelCompleted();  // the pacing lets none through before a first completed level
    ads.SubscribeRewardedVideoAvailabilityChanged(
        [this](bool on) { log.push_back(on ? "available" : "unavailable"); });
    ads.SubscribeRewardedVideoRewarded([this](const std::string& p) { log.push_back("rewarded " + p); });
    ads.SubscribeInterstitialClosed([this] { log.push_back("closed"); });
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // The events delivered since the last call.
  std::vector<std::string> Take() { return std::exchange(log, {}); }
  // A served agent with ads to give, as the game starts it, with its first events taken.
  void StartServing() {
    ads.SetFill(true);
    ads.Init(kGoodKey, kGameUnits);
    Frames(1);
    Take();
  }

  Engine engine;
  AdNetwork& ads = AdNetwork::Agent();
  std::vector<std::string> log;
};

}  // namespace parkade::test
