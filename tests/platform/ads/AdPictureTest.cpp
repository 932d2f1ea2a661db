#include <gtest/gtest.h>

#include <set>

#include "platform/ads/AdPicture.h"

namespace parkade::test {
namespace {

TEST(AdPicture, AVariantAlwaysGivesTheSamePictureAndTheNextADifferentOne) {
  const auto a = AdPicture::Make(4);
  const auto b = AdPicture::Make(4);
  const auto c = AdPicture::Make(5);
  ASSERT_EQ(a->width(), AdPicture::kWidth);
  ASSERT_EQ(a->height(), AdPicture::kHeight);
  EXPECT_EQ(a->pixels(), b->pixels());
  EXPECT_NE(a->pixels(), c->pixels());
  EXPECT_FALSE(a->repeat) << "a UI picture is clamped at its edges";
  // A picture, not a flat fill: sky, sun, hills and road give many colours, all opaque.
  std::set<std::uint32_t> colours;
  bool opaque = true;
  for (std::size_t i = 0; i < a->pixels().size(); i += 4) {
    const auto* p = &a->pixels()[i];
    opaque = opaque && p[3] == 255;
    colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
  }
  EXPECT_TRUE(opaque);
  EXPECT_GT(colours.size(), 50u);
}

}  // namespace
}  // namespace parkade::test
