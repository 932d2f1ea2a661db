#pragma once
// RewardDispatch: what a watched rewarded video pays, by the reward kind stored in
// "RewardedAd". The payers are scene managers of higher layers, so they are called by name
// through the operations table, on the live manager of that class.
//
//   kind  manager      operations, in order
//   1     MenuManger   unlockColor, HideColorPopUP_fun
//   2     MenuManger   unlockSkin, HideSkinsPopUp_fun
//   3     MenuManger   unlockRims, HideRimsPopUp_fun
//   4     MenuManger   Coin_fun2                      (+1000 coins)
//   5     MenuManger   SpecialOfferCarUnlock_fun
//   6     GameManger   Coin_fun2                      (+200 coins)
//   7     GameManger   SkipLevel_fun
//   8     GameManger   Coin_fun2                      (as kind 6)
//   9     CityManger   SkipLevel_fun
//   other nothing
//
// A kind whose manager is not running (a parking reward reported after the player went home)
// pays nothing and says so in one line on stderr.
#include <string_view>
#include <vector>

#include "core/RewardKind.h"

namespace parkade {

class Component;

struct RewardPayout {
  RewardKind kind = RewardKind::Colour;
  const char* manager = "";
  std::vector<const char*> operations;
};

class RewardDispatch {
 public:
  static constexpr const char* kMenuManager = "MenuManger";

  // The row of the table for `kind`, or nullptr when the kind pays nothing.
  static const RewardPayout* Find(int kind);
  // Pays `kind`. The menu's kinds are paid on `menuManager` (the ad service's link to the
  // menu); the others on the live manager of their class. False when nothing was paid.
  static bool Pay(int kind, Component* menuManager);
};

}  // namespace parkade
