#pragma once
// AdRequests: the ad request family that each of the four scene managers carries (ShowAD,
// ShowRewarded, CheckInternet, HideInternetDialog), written once. A manager holds one as a
// member, sets `InternetDialog` with its scene and exposes the operations under its own name.
//
//   ShowRewarded(kind)  online   store "RewardedAd" = kind, then ask for the video (asked for
//                                even when none is available: then nothing shows or pays)
//                       offline  show InternetDialog, hide it 2 s later; "RewardedAd" unchanged
//   With no video ready the same dialog says "no video available right now" instead, so a
//   video button never does nothing without a word.
//
// The kind is stored before the video is asked for, so a network that paid at once would
// still pay this kind. The dialog hides after 2 s of real time: on a paused panel (the fail
// panel stops time) it would otherwise stay up for good.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class Behaviour;

class AdRequests {
 public:
  static constexpr float kDialogSeconds = 2.0f;
  static constexpr const char* kNoVideo = "no video available right now";

  Ref<GameObject> InternetDialog;  // the "you are offline" panel, set with the scene

  // An interstitial, if the ad service has one ready (and its pacing lets one through).
  static void ShowAD();
  // The same at a pause press, which the pacing holds back early in a level.
  static void ShowADOnPause();
  // `owner` (the manager) runs the timer that hides the dialog.
  void ShowRewarded(Behaviour& owner, int kind);
  // Reachable through a carrier data network or a local area network.
  static bool CheckInternet();
  void HideInternetDialog() const;

 private:
  void ShowDialog(Behaviour& owner, bool noVideo);
  static Routine HideDialogLater(Ref<GameObject> dialog);
  // The dialog's own words for being offline, kept while it speaks of a missing video.
  std::string offlineTitle_, offlineText_;
  bool wordsKept_ = false;
};

}  // namespace parkade
