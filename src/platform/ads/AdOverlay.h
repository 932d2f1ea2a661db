#pragma once
// AdOverlay: what the player sees of the ad service. One canvas above everything the game
// draws, kept across scene loads, with two parts:
//
//   Screen   the open interstitial or rewarded video: a dark layer over the whole window
//            (it takes every press, so the game underneath can't be touched), a panel with
//            the "Advertisement" title, a generated picture, for a rewarded video its
//            countdown, and the "X" button that closes the ad (operation AdOverlay.Close).
//   Banner   a strip with a small picture at the top (or bottom) of the window. It takes no
//            presses, and the game's canvases keep clear of its strip (UiSystem::SetKeptClear):
//            they lay out in the rest of the window, so it never covers a control.
//
// The ad system creates it the first time there is something to show and keeps it in step
// with the agent (Sync) at the start and at the end of every frame, before the UI handles
// presses and before it lays out. The game's time scale is never touched.
#include "platform/ads/AdUnit.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

class AdNetwork;

class AdOverlay : public Behaviour {
  PARKADE_COMPONENT(AdOverlay)
 public:
  static constexpr int kSortOrder = 30000;

  static void RegisterOperations();
  // Builds the overlay, hidden, as a root object that survives scene loads.
  static AdOverlay* Create();

  void Sync(const AdNetwork& ads);
  // The close button: closes the open ad.
  void Close();

  GameObject* screen() const { return screen_.get(); }
  GameObject* banner() const { return banner_.get(); }
  Text* countdown() const { return countdown_.get(); }

 private:
  void BuildScreen(GameObject* root);
  void BuildBanner(GameObject* root);
  void SyncScreen(const AdNetwork& ads);
  void SyncBanner(const AdNetwork& ads);
  void PlaceBanner(BannerSize size, BannerPosition pos);

  Ref<GameObject> screen_, banner_;
  Ref<Image> picture_, bannerPicture_;
  Ref<Text> countdown_;
  bool screenShown_ = false;
  bool bannerShown_ = false;
  int shownCount_ = 0;  // picks the next picture
};

}  // namespace parkade
