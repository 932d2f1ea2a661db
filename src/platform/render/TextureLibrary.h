#pragma once
// TextureLibrary: the game's textures, painted by code on first use and kept by name.
// The same name always gives the same pixels.
//
//   "asphalt"      fine-grained dark asphalt, tiles
//   "markings"     a parking place's white outline (sides and back; open at the entry),
//                  transparent elsewhere; lay it over the asphalt
//   "grass"        tiles
//   "finish/00".."finish/09"  the ten paints (solid colours with a metallic flake)
//   "finish/10".."finish/19"  the ten skins: stripes, camo, checker, flames, dots, tiger,
//                  carbon, hazard, sunset, chevrons
//   "rim/00".."rim/09"        ten wheel faces, a disc of the texture's full width
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"

namespace parkade {

class TextureLibrary {
 public:
  static constexpr int kPaints = 10;
  static constexpr int kFinishes = 20;  // paints, then skins
  static constexpr int kRims = 10;

  // Cached. Throws std::out_of_range for a name not in the table above.
  static std::shared_ptr<Texture> Get(std::string_view name);
  static std::shared_ptr<Texture> Asphalt() { return Get("asphalt"); }
  static std::shared_ptr<Texture> Markings() { return Get("markings"); }
  static std::shared_ptr<Texture> Grass() { return Get("grass"); }
  static std::shared_ptr<Texture> BodyFinish(int index) { return Get(FinishName(index)); }
  static std::shared_ptr<Texture> Rim(int index) { return Get(RimName(index)); }

  // Starts painting every texture of the table on a worker thread, so the game's first Get
  // calls find them made. Call once, on the thread that calls Get, before the first Get.
  static void PrepareAll();
  // A fresh copy, painted now (not cached).
  static std::shared_ptr<Texture> Generate(std::string_view name);
  static std::string FinishName(int index);  // "finish/07"
  static std::string RimName(int index);     // "rim/03"
  static std::vector<std::string> Names();
};

}  // namespace parkade
