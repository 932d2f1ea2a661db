#pragma once
// MenuArt: the menu's pictures, painted by code once and kept: white icons on transparent
// ground (tinted by the image that shows them) and the coloured level tiles.
//
//   icon           what it shows
//   Padlock        a closed padlock: locked cars, colours, rims and levels
//   Ring           a thin ring: the current level, the selected colour or rim
//   Check          a tick: claimed calendar days, the chosen control type
//   Coin           a gold coin (coloured); Tyre  a tyre on its rim (coloured)
//   Gear, Play, Video, Calendar, Gift, Hand, ArrowLeft, ArrowRight, Close, Star
//   Dial, Needle   the engine-start speed meter
//
// Level tiles (140 x 140): parking locked (a padlock in the tile), unlocked, current (amber
// with a ring); city locked, unlocked, current.
#include "platform/render/Texture.h"

namespace parkade {

enum class MenuIcon {
  Padlock, Ring, Check, Coin, Gear, Play, Video, Calendar, Gift, Hand, ArrowLeft, ArrowRight,
  Close, Star, Tyre, Dial, Needle, Count
};

enum class LevelTile { ParkingLocked, ParkingUnlocked, ParkingCurrent, CityLocked, CityUnlocked, CityCurrent, Count };

class MenuArt {
 public:
  static SpriteRef Icon(MenuIcon icon);
  static SpriteRef Tile(LevelTile tile);
  // A rounded outline, 64 pixels with 15-pixel corners: drawn sliced (border 16) around a tile.
  static SpriteRef Frame();
  // A soft radial glow, white at the centre fading out: the turntable light, panel shading.
  static SpriteRef Glow();
  // Starts painting every icon and tile on a worker thread, so the menu's build finds them
  // made. Call once, on the thread that builds the menu, before its first Icon or Tile.
  static void PrepareAll();
};

}  // namespace parkade
