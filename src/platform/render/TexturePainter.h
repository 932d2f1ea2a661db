#pragma once
// TexturePainter: the small drawing kit the generated textures are painted with — fills,
// discs, rings, tileable noise — all from integer hashes, so every machine paints the same
// pixels.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace parkade {

class TexturePainter {
 public:
  TexturePainter(std::string name, int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  glm::vec4 Get(int x, int y) const;
  void Set(int x, int y, glm::vec4 c);
  // Paints every pixel with fn(x, y) in 0..1 texture coordinates (pixel centres).
  template <class Fn>
  void Paint(Fn&& fn) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        Set(x, y, fn((static_cast<float>(x) + 0.5f) / static_cast<float>(width_),
                     (static_cast<float>(y) + 0.5f) / static_cast<float>(height_)));
  }
  std::shared_ptr<Texture> Finish(bool repeat = true);

  // 0..1 from integer coordinates and a seed.
  static float Hash(int x, int y, std::uint32_t seed);
  // Smooth value noise in 0..1 that tiles every `period` lattice cells.
  static float Noise(float x, float y, int period, std::uint32_t seed);
  // Several octaves of Noise, each twice as fine and half as strong; 0..1.
  static float Fbm(float x, float y, int octaves, int period, std::uint32_t seed);
  static glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);
  // `source` `factor` times as wide and high, each texel the linear blend of the four nearest
  // of the source (across the edges as the source wraps or clamps): the picture linear
  // filtering shows, ready to be drawn with nearest texels (Texture::nearestTexels set).
  static std::shared_ptr<Texture> Magnify(const Texture& source, int factor);

 private:
  std::string name_;
  int width_, height_;
  std::vector<glm::vec4> pixels_;
};

}  // namespace parkade
