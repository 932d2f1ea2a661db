#pragma once
// Texture: RGBA8 pixels in memory, shared between everything that draws with it. The GL
// renderer uploads it on first use and again whenever `version` changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

class Texture {
 public:
  Texture(std::string name, int width, int height);
  // `rgba` holds width*height*4 bytes, rows top first (empty: opaque white); any other size
  // throws std::invalid_argument.
  static std::shared_ptr<Texture> Create(std::string name, int width, int height,
                                         std::vector<std::uint8_t> rgba);
  static std::shared_ptr<Texture> White();  // 1x1 white, the default

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  std::vector<std::uint8_t>& pixels() { return pixels_; }  // call Touch() after changing
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  glm::vec4 Pixel(int x, int y) const;  // 0..1
  void SetPixel(int x, int y, glm::vec4 rgba);
  void Touch() { ++version_; }
  std::uint64_t version() const { return version_; }

  // A picture nobody may look at can be left unpainted: `paint`, when set, paints it and is
  // called (once) by PaintNow() just before the pixels are used.
  std::function<void()> paint;
  void PaintNow() {
    if (auto p = std::exchange(paint, nullptr)) p();
  }

  bool repeat = true;   // wrap (tiling ground) or clamp (UI)
  bool smooth = true;   // linear filtering with mipmaps
  // With `smooth`: each pixel takes the nearest texel of its mip level, a half level coarser
  // than linear filtering would take. For a picture already drawn magnified and smooth
  // (TexturePainter::Magnify), where neighbouring texels differ little: software GL reads one
  // texel a pixel instead of four.
  bool nearestTexels = false;

 private:
  std::string name_;
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

// A rectangle of a texture drawn by UI images.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1
  // Above 0: a white rounded square of corners this many texels, drawn sliced by them, which
  // the UI may draw as the shape itself instead of reading its texels.
  float cornerRadius = 0.0f;
};
using SpriteRef = std::shared_ptr<Sprite>;

}  // namespace parkade
