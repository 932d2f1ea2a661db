#pragma once
// Runs the ad service inside the frame: at the start of each frame it advances the agent by
// the frame's real time and delivers the events that became due, so the game's handlers
// always run on the main thread, before the frame's updates.
#include "platform/scene/EngineSystem.h"

namespace parkade {

class AdSystem : public EngineSystem {
 public:
  void BeginFrame() override;
};

}  // namespace parkade
