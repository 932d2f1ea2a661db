/*
 * Shrinks one RGBA8 level to the next by averaging, channel by channel, the block of source texels
 * that falls on each new one.
 */
#include "platform/render/MipChain.h"

#include <algorithm>

namespace parkade {

MipLevel MipChain::Halve(const std::uint8_t* rgba, int width, int height) {
  MipLevel out;
  out.width = std::max(1, width / 2);
  out.height = std::max(1, height / 2);
  out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
  // Source columns (and rows) [x0, x1) fall on one texel below; the last one takes the odd rest.
  const auto span = [](int i, int below, int above) {
    // A side of 5 becomes 2: texel 0 averages columns 0 and 1, texel 1 takes 2, 3 and 4. A side of
    // 1 stays 1 and covers [0, 1).
    const int from = std::min(i * 2, above - 1);
    const int to = i == below - 1 ? above : std::min(from + 2, above);
    return std::pair{from, to};
  };
  for (int y = 0; y < out.height; ++y) {
    const auto [y0, y1] = span(y, out.height, height);
    for (int x = 0; x < out.width; ++x) {
      const auto [x0, x1] = span(x, out.width, width);
      unsigned sum[4] = {0, 0, 0, 0};
      for (int sy = y0; sy < y1; ++sy)
        for (int sx = x0; sx < x1; ++sx) {
          const std::uint8_t* p = rgba + (static_cast<std::size_t>(sy) * width + sx) * 4;
          for (int c = 0; c < 4; ++c) sum[c] += p[c];
        }
      const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
      std::uint8_t* q = out.rgba.data() + (static_cast<std::size_t>(y) * out.width + x) * 4;
      // Adding n / 2 rounds to nearest: a sum of 6 over 4 texels gives 2, not 1.
      for (int c = 0; c < 4; ++c) q[c] = static_cast<std::uint8_t>((sum[c] + n / 2) / n);
    }
  }
  return out;
}

}  // namespace parkade
