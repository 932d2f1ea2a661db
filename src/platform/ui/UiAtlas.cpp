/*
 * Bakes both font faces, stacks their coverage bitmaps in one texture followed by a strip for
 * pictures, and hands out room in that strip. Baking may be started early on a worker; the
 * constructor takes the results by the same keys and bakes a face itself if it gets none. Room is
 * given out left to right on shelves and is not given back.
 */
#include "platform/ui/UiAtlas.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/scene/PreparedSet.h"

namespace parkade {

namespace {

constexpr int kGap = 2;     // pixels between pictures, so filtering does not mix them
constexpr int kWhite = 4;   // the white block's side

const char* FaceKey(bool bold) { return bold ? "bold" : "regular"; }

Font BakeFace(bool bold) {
  Font face;
  face.Bake(Font::Path(bold));
  return face;
}

PreparedSet<Font>& PreparedFaces() {
  static PreparedSet<Font> prepared;
  return prepared;
}

}  // namespace

void UiAtlas::PrepareFonts() {
  std::vector<PreparedSet<Font>::Job> jobs;
  for (bool bold : {false, true}) jobs.emplace_back(FaceKey(bold), [bold] { return BakeFace(bold); });
  PreparedFaces().Start(std::move(jobs));
}

UiAtlas& UiAtlas::Get() {
  static UiAtlas atlas;
  return atlas;
}

UiAtlas::UiAtlas() {
  for (bool bold : {false, true}) {
    Font& face = bold ? bold_ : regular_;
    std::optional<Font> prepared = PreparedFaces().Take(FaceKey(bold));
    face = prepared ? std::move(*prepared) : BakeFace(bold);
    if (!face.loaded())
      std::fprintf(stderr, "parkade: cannot load the UI font %s; its text will not show\n", Font::Path(bold));
  }
  const int regularRows = regular_.bitmapSize().y, boldRows = bold_.bitmapSize().y;
  const int pictureTop = regularRows + boldRows;
  const int height = pictureTop + kPictureRows;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * static_cast<std::size_t>(height) * 4, 255);
  // White with zero alpha, so filtering at a glyph's edge blends only coverage and brings in no
  // dark colour.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 0;
  auto blit = [&](const Font& face, int top) {
    const auto& alpha = face.bitmap();
    // One running index covers all rows, which needs a bitmap exactly kWidth wide.
    for (std::size_t i = 0; i < alpha.size(); ++i)
      rgba[(static_cast<std::size_t>(top) * kWidth + i) * 4 + 3] = alpha[i];
  };
  blit(regular_, 0);
  blit(bold_, regularRows);
  for (int y = 0; y < kWhite; ++y)
    for (int x = 0; x < kWhite; ++x)
      rgba[(static_cast<std::size_t>(pictureTop + y) * kWidth + static_cast<std::size_t>(x)) * 4 + 3] = 255;

  texture_ = Texture::Create("ui:atlas", kWidth, height, std::move(rgba));
  texture_->repeat = false;
  texture_->smooth = true;
  // The same rows the blits used; the two must change together.
  regular_.PlaceInAtlas(texture_, {0, 0});
  bold_.PlaceInAtlas(texture_, {0, regularRows});
  const glm::vec2 centre = (glm::vec2(0, static_cast<float>(pictureTop)) + glm::vec2(kWhite * 0.5f)) /
                           glm::vec2(kWidth, static_cast<float>(height));
  // Both corners are one point, 2 pixels inside the 4-pixel block, so smoothing reads only white.
  whiteUv_ = {centre, centre};
  cursor_ = {kWhite + kGap, pictureTop};
  shelfHeight_ = kWhite;
}

bool UiAtlas::Reserve(glm::ivec2 size, glm::ivec2& origin) {
  if (size.x <= 0 || size.y <= 0 || size.x > kWidth) return false;
  // After the white block a 34 by 34 picture goes at x 6 and moves the cursor to 42. One that
  // would pass 1024 starts 36 rows lower, if 34 was the tallest.
  if (cursor_.x + size.x > kWidth) {  // next shelf
    cursor_ = {0, cursor_.y + shelfHeight_ + kGap};
    shelfHeight_ = 0;
  }
  if (cursor_.y + size.y > texture_->height()) return false;
  origin = cursor_;
  cursor_.x += size.x + kGap;
  shelfHeight_ = std::max(shelfHeight_, size.y);
  return true;
}

glm::vec4 UiAtlas::UvOf(glm::ivec2 origin, glm::ivec2 size) const {
  const glm::vec2 dims{static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
  return {glm::vec2(origin) / dims, glm::vec2(origin + size) / dims};
}

}  // namespace parkade
