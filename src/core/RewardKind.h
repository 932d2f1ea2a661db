#pragma once
// RewardKind: what a rewarded video pays, stored as its number in "RewardedAd" and passed as
// the argument of every rewarded button's ShowRewarded. The numbers are stored, so they never
// change; RewardDispatch holds what each one pays.
#include "platform/scene/Operations.h"

namespace parkade {

enum class RewardKind : int {
  Colour = 1,           // the colour picked for the car shown
  Skin = 2,             // the skin picked
  Rims = 3,             // the rim picked
  MenuCoins = 4,        // +1000 coins in the menu
  SpecialOfferCar = 5,  // one video toward the special-offer car
  LevelCoins = 6,       // +200 coins on the parking completion panel
  SkipLevel = 7,        // skips the failed parking level
  MoreLevelCoins = 8,   // pays as LevelCoins
  SkipCityLevel = 9,    // skips the failed city level
};

// The argument list of a ShowRewarded binding.
inline Args RewardArgs(RewardKind kind) { return {static_cast<int>(kind)}; }

}  // namespace parkade
