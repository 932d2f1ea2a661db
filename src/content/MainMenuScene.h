#pragma once
// MainMenuScene: build index 1, "MainMenu" — the hub every run passes through. The garage is
// the backdrop: the car shown turns on a lit turntable under the orbit camera, with the main
// menu's buttons around it. Pages, in the order they are drawn:
//
//   MainMenuPanel   logo, play and garage, the daily-reward / coin-video / special-offer column,
//                   the garage's arrows, price, buy and select, and the paint / skin / rim
//                   panels with their unlock pop-ups
//   ModePanel       six mode cards (four parking modes, city, custom), the level grids
//                   (10 x 5 tiles per parking mode, 34 for the city) and the link buttons
//   SettingPanel    volumes and control type
//   top bar         back, settings entries, coin balance
//   overlays        privacy prompt, engine-start intro, welcome panel, daily rewards, special
//                   offer, unlock dialog, not-enough-coins, offline notice, loading panel
//
// Everything the menu's code reads is wired into the scene's MenuManger; every control is
// bound to a menu operation by name.
#include "platform/scene/SceneManager.h"

namespace parkade {

class MainMenuScene {
 public:
  static constexpr int kTileSize = 124;  // a level tile, canvas units (never below 96)
  static constexpr int kTileGap = 18;
  static constexpr int kGridColumns = 10;

  // The operations of the menu's behaviours, by name. Once per process is enough; the
  // builder's install does it (animation events of the parking levels call AnimatorHandler
  // even when the menu never loaded).
  static void RegisterOperations();
  // Registers the operations and returns the scene's builder.
  static SceneBuilder Install();
  static void Build(SceneBuild& build);
};

}  // namespace parkade
