#include "platform/ui/Font.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace parkade {

namespace {

struct Range {
  char32_t first;
  int count;
};
constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x2022, 1}, {0x2026, 1}, {0x20AC, 1}, {0x2190, 4}};
constexpr int kPadding = 2;

std::vector<unsigned char> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

const Font& Font::Get(bool bold) {
  static const Font regular(PARKADE_FONT_PATH, "font:regular");
  static const Font boldFace(PARKADE_FONT_BOLD_PATH, "font:bold");
  return bold ? boldFace : regular;
}

Font::Font(const std::string& path, const std::string& name) {
  loaded_ = Bake(path, name);
  if (!loaded_) std::fprintf(stderr, "parkade: cannot load the UI font %s; text will not show\n", path.c_str());
}

bool Font::Bake(const std::string& path, const std::string& name) {
  const std::vector<unsigned char> data = ReadFile(path);
  stbtt_fontinfo info;
  if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)))
    return false;

  constexpr int kRangeCount = static_cast<int>(std::size(kRanges));
  std::vector<std::vector<stbtt_packedchar>> packed(kRangeCount);
  std::vector<stbtt_pack_range> ranges(kRangeCount);
  for (int i = 0; i < kRangeCount; ++i) {
    packed[i].resize(static_cast<std::size_t>(kRanges[i].count));
    ranges[i] = {kBaseSize, static_cast<int>(kRanges[i].first), nullptr, kRanges[i].count,
                 packed[i].data(), 0, 0};
  }
  // Grow the atlas until every glyph fits.
  int width = 1024, height = 512;
  std::vector<unsigned char> alpha;
  for (;; height *= 2) {
    if (height > 4096) return false;
    alpha.assign(static_cast<std::size_t>(width) * height, 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, alpha.data(), width, height, 0, kPadding, nullptr)) return false;
    const int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), kRangeCount);
    stbtt_PackEnd(&pack);
    if (ok) break;
  }

  const float scale = stbtt_ScaleForPixelHeight(&info, kBaseSize);
  int asc = 0, desc = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  ascent_ = asc * scale;
  descent_ = desc * scale;
  lineGap_ = gap * scale;

  const float w = static_cast<float>(width), h = static_cast<float>(height);
  for (int r = 0; r < kRangeCount; ++r)
    for (int i = 0; i < kRanges[r].count; ++i) {
      const char32_t cp = kRanges[r].first + static_cast<char32_t>(i);
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
      const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
      Glyph g;
      g.box = {{p.xoff, -p.yoff2}, {p.xoff2, -p.yoff}};
      g.uv = {p.x0 / w, p.y0 / h, p.x1 / w, p.y1 / h};
      g.advance = p.xadvance;
      g.visible = p.x1 > p.x0 && p.y1 > p.y0;
      if (cp < latin_.size())
        latin_[cp] = g;
      else
        extra_[cp] = g;
    }

  std::vector<std::uint8_t> rgba(alpha.size() * 4, 255);
  for (std::size_t i = 0; i < alpha.size(); ++i) rgba[i * 4 + 3] = alpha[i];
  atlas_ = Texture::Create(name, width, height, std::move(rgba));
  atlas_->repeat = false;
  atlas_->smooth = true;
  return true;
}

const Font::Glyph* Font::Find(char32_t cp) const {
  if (!loaded_) return nullptr;
  if (cp < latin_.size()) {
    if (latin_[cp].advance > 0) return &latin_[cp];
  } else if (auto it = extra_.find(cp); it != extra_.end()) {
    return &it->second;
  }
  return &latin_['?'];
}

}  // namespace parkade
