#pragma once
// Runs the ad service inside the frame. At the start of each frame it advances the agent by
// the frame's real time and delivers the events that became due, so the game's handlers
// always run on the main thread, before the frame's updates. It also keeps the overlay in
// step with the agent: at the start of the frame (before the UI handles presses) and at its
// end (before the UI lays out). The overlay is made the first time there is an ad to show,
// in sessions that have a UI. While an ad is open no key reaches the game; Escape closes an
// open interstitial.
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AdNetwork;
class AdOverlay;

class AdSystem : public EngineSystem {
 public:
  void BeginFrame() override;
  void EndFrame() override;

  AdOverlay* overlay() const;

 private:
  void SyncOverlay();
  void KeepKeysFromTheGame(AdNetwork& agent);

  Ref<AdOverlay> overlay_;
};

}  // namespace parkade
