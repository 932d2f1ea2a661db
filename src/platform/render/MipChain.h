#pragma once
// MipChain: the smaller levels of an RGBA8 image, made on the CPU. A software GL driver
// compiles a shader the first time it is asked to generate mipmaps, which costs the first
// frame that shows a texture a fifth of a second; halving on the CPU costs a millisecond or
// two for the game's largest texture.
#include <cstdint>
#include <vector>

namespace parkade {

struct MipLevel {
  int width = 1, height = 1;
  std::vector<std::uint8_t> rgba;
};

class MipChain {
 public:
  // The next level down: each side halved (rounded down, never below 1), each texel the mean
  // of the 2x2 block above it; an odd last row or column is folded into the block beside it.
  static MipLevel Halve(const std::uint8_t* rgba, int width, int height);
};

}  // namespace parkade
