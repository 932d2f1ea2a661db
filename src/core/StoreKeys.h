#pragma once
// StoreKeys: the store keys that several layers share, and the composite key patterns.
//
// Id spaces: mode id 0 starter, 1 pro, 2 modern, 3 arcade, 4 city (the custom course has none);
// car index 0..9 (template number index + 1); colour id 0..19 per car (10..19 are skins);
// rim id 0..9 per car; reward kind 1..9. Absent keys read 0 / 0.0.
// Marker values: 5 marks a car or colour unlocked, 7 a rim.
#include <string>

namespace parkade {

class StoreKeys {
 public:
  // Hand-off from the menu to the scene about to load.
  static constexpr const char* LoadScene = "LoadScene";
  static constexpr const char* ModeID = "ModeID";
  static constexpr const char* levelID = "levelID";
  static constexpr const char* CarON = "CarON";
  // Progress. The digit in a parking key is not the mode id + 1 for modes 1 and 2.
  static constexpr const char* StarterMode = "Starter_Mode1";
  static constexpr const char* ProMode = "Pro_Mode3";
  static constexpr const char* ModernMode = "Modern_Mode2";
  static constexpr const char* ArcadeMode = "ArcadeMode_Mode4";
  static constexpr const char* CityMode = "CityMode";
  static constexpr const char* PassLevel = "PassLevel";
  static constexpr const char* TotalCoins = "TotalCoins";
  static constexpr const char* SpecialOffer = "SpecialOffer";
  static constexpr const char* REWARD = "REWARD";
  static constexpr const char* totalBuyCars = "totalBuyCars";
  static constexpr const char* body_Color = "body_Color";
  // Settings.
  static constexpr const char* ControlType = "ControlType";
  static constexpr const char* SliderValue = "SliderValue";
  static constexpr const char* MusicValue = "MusicValue";
  static constexpr const char* Vibrate = "Vibrate";
  static constexpr const char* Sound = "Sound";
  // One-shot flags and scene hand-over.
  static constexpr const char* PRIVACY = "PRIVACY";
  static constexpr const char* reward_panel = "reward_panel";
  static constexpr const char* SpeedMeter = "SpeedMeter";
  static constexpr const char* Loading = "_Loading";
  static constexpr const char* fillerImg = "fillerImg";
  static constexpr const char* RewardedAd = "RewardedAd";

  static constexpr int kModeCount = 5;
  static constexpr int kCityMode = 4;

  // The progress key of mode id 0..4; nullptr for any other id (it advances nothing).
  static const char* ModeProgress(int modeId);
  // "Car_<N>_Unlock" for car index 1..9 (car 0 has no key).
  static std::string CarUnlock(int carIndex);
  // "Color<colourId>_<car>", "ColorNO_<car>", "Rims<rimId>_<car>", "RimsNo_<car>".
  static std::string Color(int colourId, int carIndex);
  static std::string ColorNO(int carIndex);
  static std::string Rims(int rimId, int carIndex);
  static std::string RimsNo(int carIndex);
};

}  // namespace parkade
