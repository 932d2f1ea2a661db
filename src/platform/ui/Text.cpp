/*
 * Draws a string as textured quads, caching both the glyph layout and the finished window-space
 * vertices. Draw runs Layout first, rebuilds the vertices only when something they depend on has
 * changed, then copies them into the batch.
 */
#include "platform/ui/Text.h"

#include "platform/ui/Font.h"
#include "platform/ui/UiBatcher.h"
#include "platform/ui/UiMesh.h"

namespace parkade {

namespace {

bool SameAffine(const UiAffine& a, const UiAffine& b) {
  return a.x == b.x && a.y == b.y && a.origin == b.origin;
}

}  // namespace

const TextLayoutResult& Text::Layout(const UiRect& rect) {
  Cache& c = cache_.value;
  const TextSettings s = settings();
  if (!c.laid || c.text != text || !(c.settings == s) || c.rectMin != rect.min || c.rectMax != rect.max) {
    TextLayout::Lay(text, s, rect, c.layout);
    c.text = text;
    c.settings = s;
    c.rectMin = rect.min;
    c.rectMax = rect.max;
    c.laid = true;
    // The vertices were made from the old glyph boxes, so a new layout forces a rebuild.
    c.built = false;
  }
  return c.layout;
}

// Measures with wrapping off and leaves the cached layout alone.
glm::vec2 Text::PreferredSize() const {
  TextSettings s = settings();
  s.wrap = false;
  return TextLayout::Lay(text, s, UiRect{}).size;
}

bool Text::VerticesCurrent(const UiGeometry& where, glm::vec4 fill, glm::vec4 rim) const {
  const Cache& c = cache_.value;
  // The rim colour counts only while an outline is drawn.
  return c.built && SameAffine(c.toWindow, where.toWindow) && c.color == fill && c.outline == outline &&
         (!outline || c.outlineColor == rim);
}

void Text::BuildVertices(const UiGeometry& where, glm::vec4 fill, glm::vec4 rim) {
  Cache& c = cache_.value;
  c.vertices.clear();
  if (outline) {
    static constexpr glm::vec2 kRim[] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (const glm::vec2 d : kRim) {
      UiAffine shifted = where.toWindow;
      // The origin is in window pixels, so the rim stays one pixel wide at any canvas scale. The
      // eight rim copies go in before the fill, which therefore covers them.
      shifted.origin += d;
      for (const TextGlyph& g : c.layout.glyphs) AppendQuad(c.vertices, shifted, g.box, g.uv, rim);
    }
  }
  for (const TextGlyph& g : c.layout.glyphs) AppendQuad(c.vertices, where.toWindow, g.box, g.uv, fill);
  c.toWindow = where.toWindow;
  c.color = fill;
  c.outlineColor = rim;
  c.outline = outline;
  c.built = true;
}

void Text::Draw(UiBatcher& out, const UiGeometry& where) {
  const glm::vec4 fill = drawColor();
  if (fill.a <= 0.0f || text.empty()) return;
  const Font& font = Font::Get(bold);
  if (!font.loaded()) return;
  // The rim fades with the text: outline alpha 0.5 under fill alpha 0.5 gives 0.25.
  const glm::vec4 rim{glm::vec3(outlineColor), outlineColor.a * fill.a};
  // Must come before VerticesCurrent, since it may clear the built flag.
  Layout(where.rect);
  if (!VerticesCurrent(where, fill, rim)) BuildVertices(where, fill, rim);
  std::vector<UiVertex>& v = out.Vertices(font.atlas(), where.clip);
  v.insert(v.end(), cache_.value.vertices.begin(), cache_.value.vertices.end());
}

}  // namespace parkade
