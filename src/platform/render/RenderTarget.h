#pragma once
// RenderTarget: an off-screen framebuffer (RGBA8 colour, 24-bit depth) to draw a frame into
// and read it back — screenshots, and rendering without showing a window.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

class RenderTarget {
 public:
  explicit RenderTarget(glm::ivec2 size);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  unsigned framebuffer() const { return fbo_; }
  glm::ivec2 size() const { return size_; }
  // The pixels as RGBA8, rows top first (as images are stored).
  std::vector<std::uint8_t> ReadPixels() const;

 private:
  glm::ivec2 size_;
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
};

}  // namespace parkade
