#pragma once
// How the local ad service behaves in a session. A windowed game gets the defaults; a
// headless run gets Headless(): ads load at once and nothing fills until a script says so.
#include "platform/ads/AdPacing.h"

namespace parkade {

struct AdServiceSettings {
  float loadSeconds = 1.5f;      // real time from a load request to the ad being ready
  float rewardedSeconds = 5.0f;  // real time a rewarded video runs before it pays
  bool fillAtStart = true;       // whether the service has ads to give when it starts
  AdPacing pacing;

  static AdServiceSettings Headless() { return {.loadSeconds = 0.0f, .fillAtStart = false, .pacing = {}}; }
};

}  // namespace parkade
