/*
 * Checks the font's character table and how TextLayout breaks, aligns and scales text inside a
 * box. Most tests call Lay with a fixed box, then inspect the returned lines (left end, width,
 * glyph count) and glyph boxes. Real font metrics are used, so the checks compare against the box
 * or another size instead of fixed widths.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace parkade::test {
namespace {

// Centred on the origin with y up, so the middle alignments aim at 0 and the top edge is max.y.
const UiRect kBox{{-200, -100}, {200, 100}};  // 400 x 200

TextLayoutResult Lay(const std::string& s, TextAlign align, bool wrap = true, float size = 32) {
  return TextLayout::Lay(s, {.fontSize = size, .alignment = align, .wrap = wrap}, kBox);
}

TEST(TextLayout, TheFontLoadsAndHasItsCharacters) {
  const Font& f = Font::Get(false);
  ASSERT_TRUE(f.loaded());
  ASSERT_TRUE(Font::Get(true).loaded());
  EXPECT_GT(f.ascent(), 0);
  EXPECT_LT(f.descent(), 0);
  EXPECT_TRUE(f.Find(U'A')->visible);
  EXPECT_FALSE(f.Find(U' ')->visible);
  EXPECT_TRUE(f.Find(U'é')->visible);
  // Both lookups must return the same entry, not merely two that look alike.
  EXPECT_EQ(f.Find(U'\u4E2D'), f.Find(U'?')) << "characters the atlas lacks show as '?'";
  EXPECT_FALSE(f.atlas()->repeat);
}

TEST(TextLayout, WrapsAtSpacesAndBreaksLongWords) {
  const auto r = Lay("Unlock after 12 levels to drive this car", TextAlign::UpperLeft);
  ASSERT_GE(r.lines.size(), 2u);
  for (const TextLine& l : r.lines) EXPECT_LE(l.width, kBox.width() + 0.01f);
  // No word is split: the glyph counts add up to the letters without spaces.
  std::size_t glyphs = 0;
  // Spaces produce no glyph, so 33 of the 40 characters are counted.
  for (const TextLine& l : r.lines) glyphs += l.glyphCount;
  EXPECT_EQ(glyphs, std::string("Unlockafter12levelstodrivethiscar").size());

  const auto longWord = Lay(std::string(60, 'W'), TextAlign::UpperLeft);
  EXPECT_GE(longWord.lines.size(), 2u) << "a word wider than the box breaks between letters";
  for (const TextLine& l : longWord.lines) EXPECT_LE(l.width, kBox.width() + 0.01f);

  const auto unwrapped = Lay("Unlock after 12 levels to drive this car", TextAlign::UpperLeft, false);
  EXPECT_EQ(unwrapped.lines.size(), 1u);
  EXPECT_GT(unwrapped.lines[0].width, kBox.width());

  const auto forced = Lay("A\nB\n\nC", TextAlign::UpperLeft);
  // The empty stretch between the two adjacent newlines counts as a line of its own.
  EXPECT_EQ(forced.lines.size(), 4u);
}

TEST(TextLayout, NineWayAlignmentPlacesTheBlock) {
  const std::string text = "Level 12\nTime 01:30";
  for (int a = 0; a < 9; ++a) {
    const auto r = Lay(text, static_cast<TextAlign>(a));
    ASSERT_EQ(r.lines.size(), 2u);
    // The alignments are numbered row by row from the upper left, so 5 gives column 2, row 1:
    // middle right.
    const int column = a % 3, row = a / 3;
    for (const TextLine& l : r.lines) {
      // The line's left end, middle or right end stands at the box's edge or centre.
      const float anchor = column == 0 ? l.left : column == 1 ? l.left + l.width * 0.5f : l.left + l.width;
      const float target = column == 0 ? kBox.min.x : column == 1 ? 0.0f : kBox.max.x;
      EXPECT_NEAR(anchor, target, 0.01f) << a;
    }
    // The bounds start inside out, so the first glyph sets both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const TextGlyph& g : r.glyphs) {
      lo = glm::min(lo, g.box.min);
      hi = glm::max(hi, g.box.max);
    }
    // Glyph ink stays inside the box and reaches close to the edge it is aligned to.
    EXPECT_LE(hi.y, kBox.max.y) << a;
    EXPECT_GE(lo.y, kBox.min.y) << a;
    // Top and bottom rows measure the distance from the ink to their edge. The middle row measures
    // how far the ink's centre is from 0, the box's centre.
    const float gap = row == 0 ? kBox.max.y - hi.y : row == 1 ? std::abs(lo.y + hi.y) * 0.5f : lo.y - kBox.min.y;
    // The slack is needed because the ink of these characters need not fill the full line height.
    EXPECT_LT(gap, 10.0f) << a;
  }
}

TEST(TextLayout, SizeScalesTheGlyphsAndMalformedBytesDoNotStopTheText) {
  const auto small = Lay("88", TextAlign::UpperLeft, false, 24);
  const auto big = Lay("88", TextAlign::UpperLeft, false, 48);
  EXPECT_NEAR(big.lines[0].width, 2 * small.lines[0].width, 0.01f);
  // C3 A9 is the UTF-8 form of é, and FF can never occur in UTF-8, so it decodes to U+FFFD. The
  // literal is split before the b because b is a hex digit and would otherwise be read as part of
  // the \xFF escape.
  EXPECT_EQ(TextLayout::Decode("a\xC3\xA9\xFF" "b"), std::u32string(U"a\u00E9\uFFFDb"));
  EXPECT_EQ(Lay("a\xFF", TextAlign::UpperLeft).glyphs.size(), 2u);
}

}  // namespace
}  // namespace parkade::test
