#pragma once
// TextLayout: places a string's glyphs in a rectangle (canvas units, y up): lines broken at
// '\n' and, with wrapping, at the last space that keeps the line inside the rectangle's width
// (a word wider than the rectangle breaks between characters). Lines stand one line height
// apart; the block of lines sits in the rectangle by the 9-way alignment. Text that does not
// fit overflows the rectangle rather than being cut.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/UiGeometry.h"

namespace parkade {

enum class TextAlign {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextSettings {
  float fontSize = 32.0f;
  TextAlign alignment = TextAlign::MiddleCenter;
  bool wrap = true;
  bool bold = false;
  float lineSpacing = 1.0f;

  bool operator==(const TextSettings&) const = default;
};

struct TextGlyph {
  UiRect box;
  glm::vec4 uv{0};
};

struct TextLine {
  std::size_t firstGlyph = 0;
  std::size_t glyphCount = 0;
  float width = 0;     // without trailing spaces
  float baseline = 0;  // y of the baseline
  float left = 0;      // x where the line starts
};

struct TextLayoutResult {
  std::vector<TextGlyph> glyphs;
  std::vector<TextLine> lines;
  glm::vec2 size{0.0f};  // widest line by the block's height
};

class TextLayout {
 public:
  static TextLayoutResult Lay(std::string_view utf8, const TextSettings& settings, const UiRect& rect);
  // The same into `out`, reusing its storage: a label whose text changes every second (a clock,
  // a count) lays itself out again without touching the heap once its buffers are big enough.
  static void Lay(std::string_view utf8, const TextSettings& settings, const UiRect& rect, TextLayoutResult& out);
  // UTF-8 to code points; a malformed byte reads as U+FFFD.
  static std::u32string Decode(std::string_view utf8);
  static void Decode(std::string_view utf8, std::u32string& out);
};

}  // namespace parkade
