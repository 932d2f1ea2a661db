#pragma once
// CityLook: the city's materials and the textures painted for them — asphalt and road paint,
// paving and kerbs, grass, four kinds of facade with windows (old brick, plaster with shutters,
// office glass, concrete panels) in several colours, shop fronts, roofs, trees, the traffic
// light and sign parts. Shared by name; painted once.
#include <vector>

#include "platform/render/Material.h"

namespace parkade {

struct CityLook {
  // Metres one repeat of a texture covers: across, up.
  static constexpr float kBay = 3.2f, kFloor = 3.2f, kShopHeight = 4.2f, kShopBay = 6.0f;
  static constexpr int kShopKinds = 6;

  MaterialRef asphalt, roadPaint, yellowPaint, paving, kerb, grass, earth, roof, roofTiles;
  MaterialRef trunk, leaves, leavesDark, hedge, water, sand;
  MaterialRef metal, darkMetal, housing, lensOff, lampRed, lampYellow, lampGreen, signBack;
  MaterialRef sign30, sign50, glassDoor, concrete;
  std::vector<MaterialRef> brick, plaster, office, panel;  // facades in a few colours
  MaterialRef shops;  // every kind of shop front, one above the other in its texture

  static const CityLook& Get();
};

}  // namespace parkade
