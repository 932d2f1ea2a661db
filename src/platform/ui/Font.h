#pragma once
// Font: the glyphs of one face of the UI's TrueType font, baked once per process at one base
// size into the shared UI atlas (UiAtlas); text of any size scales the base glyphs (the atlas
// is mipmapped). Covers printable ASCII, Latin-1 and a few symbols (bullet, ellipsis, arrows,
// euro sign); other characters show as '?'.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

class Font {
 public:
  struct Glyph {
    UiRect box;         // around the pen position at the base size, y up from the baseline
    glm::vec4 uv{0};    // u0, v0 (top), u1, v1 in the atlas
    glm::ivec4 pixels{0};  // x0, y0, x1, y1 in the face's own bitmap
    float advance = 0;  // at the base size
    bool visible = false;
  };

  static constexpr float kBaseSize = 64.0f;

  // The shared regular or bold face (the atlas is baked on first use), and its font file.
  static const Font& Get(bool bold);
  static const char* Path(bool bold);

  bool loaded() const { return loaded_; }
  float ascent() const { return ascent_; }    // above the baseline, at the base size
  float descent() const { return descent_; }  // below it (negative)
  float lineGap() const { return lineGap_; }
  // The glyph for a character, or '?' when the font has none; nullptr when not loaded.
  const Glyph* Find(char32_t cp) const;
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  // Baking (UiAtlas): rasterise the face into its own alpha bitmap, then learn where in the
  // atlas that bitmap was put.
  bool Bake(const std::string& path);
  const std::vector<unsigned char>& bitmap() const { return bitmap_; }
  glm::ivec2 bitmapSize() const { return bitmapSize_; }
  void PlaceInAtlas(std::shared_ptr<Texture> atlas, glm::ivec2 origin);

 private:
  template <class Fn>
  void ForEachGlyph(Fn&& fn);

  bool loaded_ = false;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<Glyph, 256> latin_{};
  std::unordered_map<char32_t, Glyph> extra_;
  std::vector<unsigned char> bitmap_;
  glm::ivec2 bitmapSize_{0};
  std::shared_ptr<Texture> atlas_;
};

}  // namespace parkade
