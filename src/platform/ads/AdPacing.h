#pragma once
// How often the ad service lets an interstitial through. "Play" is real (unscaled) time
// that passes while no ad is open, the game's time scale is above 0 and the app is not
// paused: a paused game, an open ad and the app in the background do not count.
namespace parkade {

struct AdPacing {
  // Seconds of play needed after one interstitial before the next; 0 switches the rule off.
  double minSecondsBetween = 60.0;
  // When on, an interstitial needs some play (at least one frame) since the last
  // full-screen ad of either kind, so two ads never follow each other directly.
  bool requirePlayBetween = true;

  static AdPacing Off() { return {.minSecondsBetween = 0.0, .requirePlayBetween = false}; }
};

}  // namespace parkade
