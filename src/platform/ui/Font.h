#pragma once
// Font: a glyph atlas baked once per process from the UI's TrueType font (regular and bold),
// at one base size; text of any size scales the base glyphs (the atlas is mipmapped).
// Covers printable ASCII, Latin-1 and a few symbols (bullet, ellipsis, arrows, euro sign);
// other characters show as '?'.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

class Font {
 public:
  struct Glyph {
    UiRect box;        // around the pen position at the base size, y up from the baseline
    glm::vec4 uv{0};   // u0, v0 (top), u1, v1
    float advance = 0;  // at the base size
    bool visible = false;
  };

  static constexpr float kBaseSize = 64.0f;

  // The shared regular or bold face (loaded on first use).
  static const Font& Get(bool bold);

  bool loaded() const { return loaded_; }
  float ascent() const { return ascent_; }    // above the baseline, at the base size
  float descent() const { return descent_; }  // below it (negative)
  float lineGap() const { return lineGap_; }
  // The glyph for a character, or '?' when the font has none; nullptr when not loaded.
  const Glyph* Find(char32_t cp) const;
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }

  Font(const std::string& path, const std::string& name);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

 private:
  bool Bake(const std::string& path, const std::string& name);

  bool loaded_ = false;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  std::array<Glyph, 256> latin_{};
  std::unordered_map<char32_t, Glyph> extra_;
  std::shared_ptr<Texture> atlas_;
};

}  // namespace parkade
