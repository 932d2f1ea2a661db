/*
 * Rasterises a fixed set of characters from a font file into a bitmap and looks up their glyphs.
 * Bake comes first and records each glyph's box, advance and pixel rectangle; PlaceInAtlas then
 * turns the rectangles into texture coordinates and frees the bitmap. Find serves glyphs from an
 * array for low code points and a map for the rest.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <iterator>

#include "platform/ui/UiAtlas.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace parkade {

namespace {

struct Range {
  char32_t first;
  int count;
};
// Each entry is a first code point and a count: {32, 95} covers 32 to 126.
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}};
constexpr int kPadding = 2;
constexpr int kBitmapWidth = 1024;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

const char* Font::Path(bool bold) { return bold ? PARKADE_FONT_BOLD_PATH : PARKADE_FONT_PATH; }

const Font& Font::Get(bool bold) { return UiAtlas::Get().font(bold); }

bool Font::Bake(const std::string& path) {
  // Stays false until the very end, so after a failed bake Find returns null.
  loaded_ = false;
  // The font info keeps pointing into these bytes, so they must outlive every stbtt call below.
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    return false;

  constexpr int kRangeCount = static_cast<int>(std::size(kRanges));
  std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
  std::vector<stbtt_pack_range> ranges(kRangeCount);
  for (int i = 0; i < kRangeCount; ++i) {
    // Sized before its address goes into the range, since a later resize could move the buffer the
    // packer writes to.
    packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
    ranges[i] = {kBaseSize, static_cast<int>(kRanges[i].first), nullptr, kRanges[i].count,
                 packed[i].data(), 0, 0};
  }
  // Grow the bitmap until every glyph fits.
  int height = 256;
  for (;; height *= 2) {
    // Heights of 256, 512, 1024, 2048 and 4096 are tried; each try starts again on a cleared
    // bitmap.
    if (height > 4096) return false;
    bitmap_.assign(static_cast<std::size_t>(kBitmapWidth) * static_cast<std::size_t>(height), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap_.data(), kBitmapWidth, height, 0, kPadding, nullptr)) return false;
    const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), kRangeCount);
    stbtt_PackEnd(&pack);
    if (ok) break;
  }
  bitmapSize_ = {kBitmapWidth, height};

  const float scale = stbtt_ScaleForPixelHeight(&info, kBaseSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = static_cast<float>(asc) * scale;
  descent_ = static_cast<float>(desc) * scale;
  lineGap_ = static_cast<float>(gap) * scale;

  for (int r = 0; r < kRangeCount; ++r)
    for (int i = 0; i < kRanges[r].count; ++i) {
      const char32_t cp = kRanges[r].first + static_cast<char32_t>(i);
      // Index 0 means the font lacks the character; storing nothing lets Find fall back to the
      // question mark.
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
      const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
      Glyph g;
      // The packer's y grows downwards and the box's upwards, so the offsets are negated and
      // swapped: yoff -10 and yoff2 2 become a box from -2 to 10.
      g.box = {{p.xoff, -p.yoff2}, {p.xoff2, -p.yoff}};
      g.pixels = {p.x0, p.y0, p.x1, p.y1};
      g.advance = p.xadvance;
      g.visible = p.x1 > p.x0 && p.y1 > p.y0;
      if (cp < latin_.size())
        latin_[cp] = g;
      else
        extra_[cp] = g;
    }
  loaded_ = true;
  return true;
}

template <class Fn>
void Font::ForEachGlyph(Fn&& fn) {
  for (Glyph& g : latin_) fn(g);
  for (auto& [cp, g] : extra_) fn(g);
}

// The atlas must already hold the bitmap's pixels at `origin`, because they are dropped here. A
// null atlas returns early and keeps them.
void Font::PlaceInAtlas(std::shared_ptr<Texture> atlas, glm::ivec2 origin) {
  atlas_ = std::move(atlas);
  if (!atlas_) return;
  const glm::vec2 size{static_cast<float>(atlas_->width()), static_cast<float>(atlas_->height())};
  ForEachGlyph([&](Glyph& g) {
    const glm::vec2 a = glm::vec2(origin + glm::ivec2(g.pixels.x, g.pixels.y)) / size;
    const glm::vec2 b = glm::vec2(origin + glm::ivec2(g.pixels.z, g.pixels.w)) / size;
    g.uv = {a, b};
  });
  bitmap_.clear();
  // Clearing alone would keep the memory allocated.
  bitmap_.shrink_to_fit();
}

const Font::Glyph* Font::Find(char32_t cp) const {
  if (!loaded_) return nullptr;
  if (cp < latin_.size()) {
    // An advance of zero marks a slot with no glyph, such as a control character.
    if (latin_[cp].advance > 0) return &latin_[cp];
  } else if (auto it = extra_.find(cp); it != extra_.end()) {
    return &it->second;
  }
  return &latin_['?'];
}

}  // namespace parkade
