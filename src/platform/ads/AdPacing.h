#pragma once
// How often the ad service lets an interstitial through. "Play" is real (unscaled) time
// that passes while no ad is open, the game's time scale is above 0 and the app is not
// paused: a paused game, an open ad and the app in the background do not count.
namespace parkade {

// Where the game asks for an interstitial: a pause press is held to its own rule.
enum class AdMoment { Any, Pause };

struct AdPacing {
  // Seconds of play needed after one interstitial before the next; 0 switches the rule off.
  double minSecondsBetween = 180.0;
  // When on, an interstitial needs some play (at least one frame) since the last
  // full-screen ad of either kind, so two ads never follow each other directly.
  bool requirePlayBetween = true;
  // When on, none until the player has completed a level in this session.
  bool afterFirstCompletedLevel = true;
  // A pause press within this much play of the last level start shows none; 0: off.
  double pauseGraceSeconds = 30.0;

  static AdPacing Off() {
    return {.minSecondsBetween = 0.0, .requirePlayBetween = false, .afterFirstCompletedLevel = false,
            .pauseGraceSeconds = 0.0};
  }
};

}  // namespace parkade
