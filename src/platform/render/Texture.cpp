/*
 * Holds an RGBA image in memory, four bytes a pixel, row after row, and converts between those
 * bytes and float colours.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <stdexcept>

namespace parkade {

namespace {

// Adding 0.5 before truncation rounds to nearest: 0.5 becomes 128, while values outside 0 to 1 are
// clamped first.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// The pixel count uses the clamped width_ and height_, so both must be declared before pixels_.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba) {
  auto t = std::make_shared<Texture>(std::move(name), width, height);
  if (rgba.empty()) return t;  // opaque white, to be painted with SetPixel
  // Checked against the clamped size: a 2 by 2 texture needs 16 bytes, a 0 by 0 one needs 4.
  if (rgba.size() != t->pixels_.size())
    throw std::invalid_argument("texture " + t->name_ + ": expected " +
                                std::to_string(t->pixels_.size()) + " bytes of RGBA, got " +
                                std::to_string(rgba.size()));
  t->pixels_ = std::move(rgba);
  return t;
}

// Painting on the returned texture would recolour every surface that shares it.
std::shared_ptr<Texture> Texture::White() {
  // One shared instance: every plain-colour surface binds the same texture.
  static const std::shared_ptr<Texture> white = std::make_shared<Texture>("White", 1, 1);
  return white;
}

// Coordinates outside the image read the nearest edge pixel, whereas SetPixel ignores them.
glm::vec4 Texture::Pixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  return glm::vec4(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]) / 255.0f;
}

void Texture::SetPixel(int x, int y, glm::vec4 rgba) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
  for (int c = 0; c < 4; ++c) pixels_[i + c] = ToByte(rgba[c]);
}

}  // namespace parkade
