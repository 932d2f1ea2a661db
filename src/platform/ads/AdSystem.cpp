#include "platform/ads/AdSystem.h"

#include "platform/ads/AdNetwork.h"
#include "platform/scene/Time.h"

namespace parkade {

void AdSystem::BeginFrame() {
  AdNetwork& agent = AdNetwork::Agent();
  agent.Advance(Time::unscaledDeltaTime(), Time::timeScale() > 0.0f);
  agent.DeliverEvents();
}

}  // namespace parkade
