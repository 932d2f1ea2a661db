/*
 * Paints pictures as floating-point RGBA and turns them into 8-bit textures at the end. Pixels
 * start transparent, are written through Set, and become a Texture in Finish, which leaves the
 * painter's own pixels as they were. The noise builds up in layers: Hash gives a value per lattice
 * point, Noise blends four of them, and Fbm sums Noise at doubling frequencies. Magnify stands
 * apart and resamples an existing texture.
 */
#include "platform/render/TexturePainter.h"

#include <algorithm>
#include <cmath>

namespace parkade {

// Sizes below 1 become 1, so the modulo in Get has no zero divisor. The pixel count uses the
// corrected members, which therefore have to be declared before pixels_.
TexturePainter::TexturePainter(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), glm::vec4(0.0f)) {}

glm::vec4 TexturePainter::Get(int x, int y) const {
  // Adding the width after the first modulo brings negatives back into range: -1 in a width of 128
  // becomes 127.
  x = ((x % width_) + width_) % width_;
  y = ((y % height_) + height_) % height_;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

// Unlike Get, this drops coordinates outside the picture instead of wrapping them. The clamp keeps
// Finish's conversion within a byte; adding 0.5 there rounds to the nearest value, so 0.5 becomes
// 128.
void TexturePainter::Set(int x, int y, glm::vec4 c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = glm::clamp(c, 0.0f, 1.0f);
}

std::shared_ptr<Texture> TexturePainter::Finish(bool repeat) {
  std::vector<std::uint8_t> bytes(pixels_.size() * 4);
  for (std::size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      bytes[i * 4 + c] = static_cast<std::uint8_t>(pixels_[i][c] * 255.0f + 0.5f);
  auto t = Texture::Create(name_, width_, height_, std::move(bytes));
  t->repeat = repeat;
  return t;
}

float TexturePainter::Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8da6b343u ^ static_cast<std::uint32_t>(y) * 0xd8163841u ^
                    seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  // Keeps the upper 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

float TexturePainter::Noise(float x, float y, int period, std::uint32_t seed) {
  period = std::max(period, 1);
  const float fx = std::floor(x), fy = std::floor(y);
  const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  // Wraps lattice points, so with period 8 cell 8 reads the same hash as cell 0.
  auto cell = [&](int i, int j) {
    return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
  };
  float tx = x - fx, ty = y - fy;
  // Eases the blend to zero slope at lattice points, so cell borders don't show as creases.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  const float a = cell(x0, y0), b = cell(x0 + 1, y0), c = cell(x0, y0 + 1), d = cell(x0 + 1, y0 + 1);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float TexturePainter::Fbm(float x, float y, int octaves, int period, std::uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int o = 0; o < octaves; ++o) {
    sum += weight * Noise(x, y, period, seed + static_cast<std::uint32_t>(o) * 101u);
    total += weight;
    x *= 2.0f;
    y *= 2.0f;
    // The period doubles with the coordinates, so finer octaves repeat over the same distance as
    // the first.
    period *= 2;
    weight *= 0.5f;
  }
  // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that restores 0..1. `octaves` must
  // be at least 1, or this is 0 / 0.
  return sum / total;
}

glm::vec4 TexturePainter::Hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f, static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
          static_cast<float>(rgb & 0xff) / 255.0f, alpha};
}

std::shared_ptr<Texture> TexturePainter::Magnify(const Texture& source, int factor) {
  factor = std::max(factor, 1);
  const int w = source.width(), h = source.height();
  auto edge = [&](int i, int n) { return source.repeat ? ((i % n) + n) % n : std::clamp(i, 0, n - 1); };
  auto texel = [&](int x, int y) { return source.Pixel(edge(x, w), edge(y, h)); };
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(w) * h * factor * factor * 4);
  std::size_t at = 0;
  for (int y = 0; y < h * factor; ++y) {
    // The new texel's centre in the source's texels, measured from the first texel's centre.
    const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(factor) - 0.5f;
    // With factor 2 the first row gives v = -0.25, so y0 = -1 and ty = 0.75: the blend reaches one
    // texel outside the source, which `edge` wraps or clamps.
    const int y0 = static_cast<int>(std::floor(v));
    const float ty = v - static_cast<float>(y0);
    for (int x = 0; x < w * factor; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(factor) - 0.5f;
      const int x0 = static_cast<int>(std::floor(u));
      const float tx = u - static_cast<float>(x0);
      const glm::vec4 c = glm::mix(glm::mix(texel(x0, y0), texel(x0 + 1, y0), tx),
                                   glm::mix(texel(x0, y0 + 1), texel(x0 + 1, y0 + 1), tx), ty);
      for (int k = 0; k < 4; ++k) bytes[at++] = static_cast<std::uint8_t>(glm::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  auto t = Texture::Create(source.name(), w * factor, h * factor, std::move(bytes));
  t->repeat = source.repeat;
  t->nearestTexels = true;
  return t;
}

}  // namespace parkade
