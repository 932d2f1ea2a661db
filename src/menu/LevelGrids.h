#pragma once
// LevelGrids: the mode page's level grids and the progress numbers.
//
//   mode id  grid            buttons        progress key         last index
//   0        StarterMode     Starter_Mode   "Starter_Mode1"      49
//   1        ProMode         Pro_Mode       "Pro_Mode3"          49
//   2        ModernMode      Modern_Mode    "Modern_Mode2"       49
//   3        ArcadeMode      Arcade_Mode    "ArcadeMode_Mode4"   49
//   4        city_ModeGrid   cityMode       "CityMode"           33
//
// A progress key P is the index of the highest level the player may start. Buttons 0..P are
// unlocked (button on, the unlocked picture; a parking tile shows its number, child 1, a city
// tile drops its padlock, child 1); button P wears the current-level picture and pulses
// (its animator on). Buttons above P keep the locked state the scene gave them. An unlocked
// parking tile also shows the stars of the level's best run ("Stars" row), once finished.
#include <array>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Button;
class Text;

class LevelGrids {
 public:
  static constexpr int kParkingLevels = 50;
  static constexpr int kCityLevels = 34;

  Ref<GameObject> StarterMode, ProMode, ModernMode, city_ModeGrid, ArcadeMode;
  std::vector<Ref<Button>> Starter_Mode, Modern_Mode, Pro_Mode, Arcade_Mode;  // 50 each
  std::vector<Ref<Button>> cityMode;                                          // 34
  SpriteRef UnlockSprite, currentSprite;          // parking tiles
  SpriteRef cityUnLockSprite, cityCurrentSprite;  // city tiles
  // Progress numbers: 0 starter, 1 modern, 2 pro, 3 arcade, 4 city (not mode-id order).
  std::array<Ref<Text>, 5> ModeText;

  // Brings every progress key inside its grid: parking 50 or more to 49, city above 33 to 33.
  // A negative key (a damaged store; the game never writes one) is set to 0, so that no
  // index below runs off the front of a grid.
  static void RepairProgress();
  // The highest unlocked index of a mode, as stored (repair first).
  static int Progress(int modeId);

  // The lock display of every mode, in the order starter, modern, city, pro, arcade.
  void DrawLocks();
  void WriteProgressNumbers();

  // Shows the grid of mode 0..4 and hides the other four; false (nothing changed) for any
  // other id.
  bool ShowGrid(int modeId);
  void HideAll();

  Ref<GameObject> Grid(int modeId) const;
  const std::vector<Ref<Button>>* Buttons(int modeId) const;

 private:
  void DrawMode(int modeId);
};

}  // namespace parkade
