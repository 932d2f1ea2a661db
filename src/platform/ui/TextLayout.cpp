/*
 * Turns a UTF-8 string into positioned glyph quads. Lay decodes the bytes to code points, splits
 * these into one span per line, then walks each span with a pen and writes boxes and texture
 * coordinates. Breaking, alignment and pen all use the font's advances at the same scale, so a
 * line is drawn as wide as it was measured.
 */
#include "platform/ui/TextLayout.h"

#include <utility>

#include "platform/ui/Font.h"

namespace parkade {

namespace {

using Span = std::pair<std::size_t, std::size_t>;  // [begin, end) in code points

// A tab is measured, broken at and drawn as a space.
char32_t Printable(char32_t cp) { return cp == '\t' ? U' ' : cp; }

float Advance(const Font& font, char32_t cp, float scale) {
  const Font::Glyph* g = font.Find(Printable(cp));
  return g ? g->advance * scale : 0.0f;
}

float Measure(const Font& font, const std::u32string& s, Span span, float scale) {
  float w = 0;
  for (std::size_t i = span.first; i < span.second; ++i) w += Advance(font, s[i], scale);
  return w;
}

// Greedy line breaking: at '\n', and with a width limit at the last space that fits.
void BreakLines(const Font& font, const std::u32string& s, float scale, float maxWidth, std::vector<Span>& lines) {
  lines.clear();
  std::size_t start = 0, lastSpace = std::u32string::npos;
  float width = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t cp = Printable(s[i]);
    if (cp == U'\n') {
      lines.emplace_back(start, i);
      start = i + 1;
      width = 0;
      lastSpace = std::u32string::npos;
      continue;
    }
    const float adv = Advance(font, cp, scale);
    // A space does not trigger a break; it may hang past the edge, and TrimmedWidth drops it. The
    // test i > start keeps at least one character on a line, so a limit narrower than a glyph
    // still moves forward.
    if (maxWidth > 0 && cp != U' ' && i > start && width + adv > maxWidth) {
      // With "ab cd" and room for "ab c", the d overflows: the line is [0, 2), the space at 2 is
      // dropped and start becomes 3.
      if (lastSpace != std::u32string::npos) {
        lines.emplace_back(start, lastSpace);
        start = lastSpace + 1;
      } else {
        lines.emplace_back(start, i);
        start = i;
      }
      // The characters after that space, here the c, already belong to the new line.
      width = Measure(font, s, {start, i}, scale);
      lastSpace = std::u32string::npos;
    }
    if (cp == U' ') lastSpace = i;
    width += adv;
  }
  // Runs even for an empty string, so there is at least one span and spans.size() - 1 in Lay
  // cannot wrap.
  lines.emplace_back(start, s.size());
}

float TrimmedWidth(const Font& font, const std::u32string& s, Span span, float scale) {
  while (span.second > span.first && Printable(s[span.second - 1]) == U' ') --span.second;
  return Measure(font, s, span, scale);
}

}  // namespace

std::u32string TextLayout::Decode(std::string_view in) {
  std::u32string out;
  Decode(in, out);
  return out;
}

void TextLayout::Decode(std::string_view in, std::u32string& out) {
  out.clear();
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size();) {
    const unsigned char c = static_cast<unsigned char>(in[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= in.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // For C3 A9, 0xC3 & 0x1F is 3, then 3 << 6 | 0x29 gives U+00E9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const unsigned char cc = static_cast<unsigned char>(in[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only its first byte is skipped, so a valid character right behind it is
    // still read.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
}

TextLayoutResult TextLayout::Lay(std::string_view utf8, const TextSettings& st, const UiRect& rect) {
  TextLayoutResult out;
  Lay(utf8, st, rect, out);
  return out;
}

void TextLayout::Lay(std::string_view utf8, const TextSettings& st, const UiRect& rect, TextLayoutResult& out) {
  // Cleared before the early return, so an unloaded font or a size of zero gives an empty result,
  // not the previous one.
  out.glyphs.clear();
  out.lines.clear();
  out.size = glm::vec2(0.0f);
  const Font& font = Font::Get(st.bold);
  if (!font.loaded() || st.fontSize <= 0) return;
  // Scratch kept between calls: the UI lays text out on one thread.
  thread_local std::u32string s;
  thread_local std::vector<Span> spans;
  Decode(utf8, s);
  const float scale = st.fontSize / Font::kBaseSize;
  BreakLines(font, s, scale, st.wrap ? rect.width() : 0.0f, spans);

  const float ascent = font.ascent() * scale, descent = font.descent() * scale;
  const float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * scale * st.lineSpacing;
  const float blockHeight = ascent - descent + lineHeight * static_cast<float>(spans.size() - 1);
  // The enum runs row by row, three to a row: MiddleCenter is 4, so 4 % 3 = 1 and 4 / 3 = 1.
  // Reordering it breaks this.
  const int column = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
  const float top = row == 0   ? rect.max.y
                    : row == 1 ? rect.center().y + blockHeight * 0.5f
                               : rect.min.y + blockHeight;

  out.size.y = blockHeight;
  for (std::size_t k = 0; k < spans.size(); ++k) {
    TextLine line;
    line.width = TrimmedWidth(font, s, spans[k], scale);
    line.baseline = top - ascent - lineHeight * static_cast<float>(k);
    line.left = column == 0   ? rect.min.x
                : column == 1 ? rect.center().x - line.width * 0.5f
                              : rect.max.x - line.width;
    line.firstGlyph = out.glyphs.size();
    float pen = line.left;
    for (std::size_t i = spans[k].first; i < spans[k].second; ++i) {
      const Font::Glyph* g = font.Find(Printable(s[i]));
      if (g->visible) {
        const glm::vec2 origin{pen, line.baseline};
        out.glyphs.push_back({{origin + g->box.min * scale, origin + g->box.max * scale}, g->uv});
      }
      pen += g->advance * scale;
    }
    line.glyphCount = out.glyphs.size() - line.firstGlyph;
    out.size.x = std::max(out.size.x, line.width);
    out.lines.push_back(line);
  }
}

}  // namespace parkade
