#pragma once
// MenuContent: the menu's content values, kept in this one place — what each car costs and
// when it unlocks by itself, and the web addresses of the menu's link buttons.
//
// The car economy. A parking level pays 100 coins (200 more for a video on the completion
// panel); a menu video pays 1000; the calendar pays 100..750 on six days of the week and car 1
// on the seventh. "PassLevel" counts every parking level passed or skipped, replays included.
//
//   car index  unlocks after   price (coins)   other ways
//   0          always          -
//   1          5 levels        1500            the calendar's car day
//   2          10 levels       2500
//   3          20 levels       4000
//   4          30 levels       6000
//   5          45 levels       8000
//   6          60 levels       10000
//   7          80 levels       13000
//   8          100 levels      16000           the special offer: two videos
//   9          120 levels      20000
//
// Every paint, skin and rim costs 500 coins or one video (fixed by the garage itself).
#include <array>
#include <string>

namespace parkade {

struct CarEconomy {
  int unlockLevel = 0;  // "PassLevel" needed
  int price = 0;        // coins
};

class MenuContent {
 public:
  static constexpr int kCars = 10;
  // By car index; car 0 is always unlocked and has neither.
  static const std::array<CarEconomy, kCars>& Cars();

  // The mode page's two link sets (shown in turn) and the privacy policy.
  static constexpr const char* kCarLinkPro = "https://parkade.example/more/car-parking-pro";
  static constexpr const char* kCarLinkModern = "https://parkade.example/more/car-parking-modern";
  static constexpr const char* kCarLinkArcade = "https://parkade.example/more/car-parking-arcade";
  static constexpr const char* kBikeLinkPro = "https://parkade.example/more/bike-parking-pro";
  static constexpr const char* kBikeLinkModern = "https://parkade.example/more/bike-parking-modern";
  static constexpr const char* kBikeLinkArcade = "https://parkade.example/more/bike-parking-arcade";
  static constexpr const char* kPrivacyPolicy = "https://parkade.example/privacy";
  static constexpr const char* kMoreGames = "https://parkade.example/more";

  static constexpr float kLoadingSeconds = 0.6f;  // the menu's loading screen waits this long
};

}  // namespace parkade
