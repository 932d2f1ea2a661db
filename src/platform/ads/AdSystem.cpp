#include "platform/ads/AdSystem.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdOverlay.h"
#include "platform/device/Input.h"
#include "platform/scene/Time.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

void AdSystem::BeginFrame() {
  AdNetwork& agent = AdNetwork::Agent();
  agent.Advance(Time::unscaledDeltaTime(), Time::timeScale() > 0.0f);
  agent.DeliverEvents();
  KeepKeysFromTheGame(agent);
  SyncOverlay();
}

// An open ad has the keyboard: Escape closes an interstitial (its close button is always
// shown; a rewarded video is closed with its button only), and no key reaches the game.
void AdSystem::KeepKeysFromTheGame(AdNetwork& agent) {
  if (!agent.adOpen()) return;
  if (agent.interstitialOpen() && Input::GetKeyDown(Key::Escape)) agent.CloseOpenAd();
  Input::SwallowKeys();
}

void AdSystem::EndFrame() { SyncOverlay(); }

AdOverlay* AdSystem::overlay() const { return overlay_.get(); }

void AdSystem::SyncOverlay() {
  const AdNetwork& agent = AdNetwork::Agent();
  if (!overlay_ && (agent.adOpen() || agent.bannerShown()) && UiSystem::Find()) overlay_ = AdOverlay::Create();
  if (overlay_) overlay_->Sync(agent);
}

}  // namespace parkade
