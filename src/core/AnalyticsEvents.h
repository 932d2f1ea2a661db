#pragma once
// AnalyticsEvents: every custom event name the game sends. Events are bare names.
#include <string>

namespace parkade {

class AnalyticsEvents {
 public:
  static constexpr const char* MainMenu = "MainMenu";             // the menu starts
  static constexpr const char* GenericGamePlay = "Generac GamePlay";  // a parking level starts
  static constexpr const char* CityScene = "CityScene";           // the city scene starts
  static constexpr const char* CustomScene = "CustomScene";       // the custom scene starts
  static constexpr const char* ParkingLevelComplete = "Parking LevelComplete";
  static constexpr const char* ParkingFailLevel = "Parking FailLevel";  // at the fourth hit
  static constexpr const char* CityLevelComplete = "City LevelComplete";
  static constexpr const char* CityFailLevel = "City FailLevel";  // when the fail panel opens
  static constexpr const char* CitySkipLevel = "City SkipLevel";  // reward kind 9
  static constexpr const char* CustomLevelComplete = "Custom LevelComplete";
  static constexpr const char* CustomFailLevel = "Custom FailLevel";

  // Sent right after "Generac GamePlay": "GamePlay" followed by the mode id in decimal.
  static std::string GamePlay(int modeId) { return "GamePlay" + std::to_string(modeId); }
};

}  // namespace parkade
