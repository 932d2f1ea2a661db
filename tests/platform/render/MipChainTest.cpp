/*
 * Checks the halving step from which a chain of ever smaller images is built. Halve takes RGBA
 * bytes with a width and height and returns the next level with its own size and bytes, so its
 * result can be fed straight back in. A table covers even, odd and one-texel sizes with grey
 * images; a second test uses colour with alpha and halves down to 1x1.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/MipChain.h"

namespace parkade::test {
namespace {

// An image whose texel (x, y) has every channel equal to value(x, y).
std::vector<std::uint8_t> Grey(int w, int h, const std::vector<int>& values) {
  std::vector<std::uint8_t> rgba;
  for (int v : values)
    for (int c = 0; c < 4; ++c) rgba.push_back(static_cast<std::uint8_t>(v));
  rgba.resize(static_cast<std::size_t>(w) * h * 4);
  return rgba;
}

struct HalveCase {
  const char* what;
  int w, h;
  std::vector<int> in;
  int outW, outH;
  std::vector<int> out;
};

TEST(MipChain, EachTexelIsTheMeanOfTheBlockAboveAndOddEdgesFoldIn) {
  // A side halves rounding down but never below 1, and the mean is rounded: 510 / 4 = 127.5 gives
  // 128. An odd rest widens the last block, so 5x1 gives (10 + 10) / 2 = 10 and (0 + 60 + 90) / 3
  // = 50.
  const HalveCase cases[] = {
      {"2x2 to its mean", 2, 2, {0, 255, 255, 0}, 1, 1, {128}},
      {"4x2 in two blocks", 4, 2, {0, 0, 100, 100, 0, 0, 100, 100}, 2, 1, {0, 100}},
      {"3x1: the last column joins the block", 3, 1, {0, 30, 90}, 1, 1, {40}},
      {"5x1: the odd rest goes to the last texel", 5, 1, {10, 10, 0, 60, 90}, 2, 1, {10, 50}},
      {"1x4: a column halves along its length", 1, 4, {0, 40, 80, 120}, 1, 2, {20, 100}},
      {"1x1 stays", 1, 1, {77}, 1, 1, {77}},
  };
  for (const HalveCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> src = Grey(c.w, c.h, c.in);
    const MipLevel level = MipChain::Halve(src.data(), c.w, c.h);
    ASSERT_EQ(level.width, c.outW);
    ASSERT_EQ(level.height, c.outH);
    ASSERT_EQ(level.rgba.size(), static_cast<std::size_t>(c.outW) * c.outH * 4);
    for (std::size_t i = 0; i < c.out.size(); ++i)
      for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(level.rgba[i * 4 + ch], c.out[i]) << "texel " << i << " channel " << ch;
  }
}

TEST(MipChain, ChannelsStayApartAndTheChainEndsAtOneTexel) {
  // A 6x3 image of pure red texels with a transparent right half: colour and alpha average
  // separately, and halving again and again reaches 1x1 without reading past the image.
  std::vector<std::uint8_t> rgba;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 6; ++x) rgba.insert(rgba.end(), {255, 0, 0, static_cast<std::uint8_t>(x < 3 ? 255 : 0)});
  // All three rows fold into one, so each result texel is the mean of a 2x3 block. Red stays 255
  // even where alpha is 0, since colour is not weighted by alpha.
  MipLevel level = MipChain::Halve(rgba.data(), 6, 3);
  ASSERT_EQ(level.width, 3);
  ASSERT_EQ(level.height, 1);
  EXPECT_EQ(level.rgba[0], 255);
  EXPECT_EQ(level.rgba[1], 0);
  EXPECT_EQ(level.rgba[3], 255) << "left block opaque";
  EXPECT_EQ(level.rgba[2 * 4 + 3], 0) << "right block clear";
  int steps = 0;
  while (level.width > 1 || level.height > 1) {
    level = MipChain::Halve(level.rgba.data(), level.width, level.height);
    // Ends the test if Halve ever stops shrinking the image, which would otherwise loop for ever.
    ASSERT_LT(++steps, 4);
  }
  EXPECT_EQ(level.rgba[0], 255);
}

}  // namespace
}  // namespace parkade::test
