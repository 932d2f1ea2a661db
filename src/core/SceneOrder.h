#pragma once
// SceneOrder: the build list. The menu addresses scenes by build index, everything else by
// name; the two must agree with the engine's build list.
//
//   index  name           manager       left by
//   0      start-up       (none)        its loading screen, always to 1
//   1      "MainMenu"     MenuManger    its loading panel, to the index in "LoadScene"
//   2      "GamePlay"     GameManger    reload of itself by name; home
//   3      "CustomScene"  CustomManger  reload of itself by name; home
//   4      "CityMode"     CityManger    reload of itself by name; home
#include <array>

namespace parkade {

class SceneManager;

class SceneOrder {
 public:
  static constexpr int kStartUp = 0;
  static constexpr int kMainMenu = 1;
  static constexpr int kGamePlay = 2;
  static constexpr int kCustomScene = 3;
  static constexpr int kCityMode = 4;

  static constexpr const char* MainMenu = "MainMenu";
  static constexpr const char* GamePlay = "GamePlay";
  static constexpr const char* CustomScene = "CustomScene";
  static constexpr const char* CityMode = "CityMode";

  // The names by build index.
  static constexpr std::array<const char*, 5> kNames = {"StartUp", MainMenu, GamePlay, CustomScene, CityMode};

  // Gives the engine the game's build list (names only; content adds the builders).
  static void Install(SceneManager& scenes);
};

}  // namespace parkade
