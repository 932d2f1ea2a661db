/*
 * Owns two renderbuffers and the framebuffer that joins them, from constructor to destructor; both
 * need a current GL context. ReadPixels copies the colour back and turns GL's row order over. The
 * constructor and ReadPixels leave framebuffer 0 bound, whatever was bound before.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace parkade {

// Each side is raised to at least 1, so {0, 5} makes a target of 1 by 5.
RenderTarget::RenderTarget(glm::ivec2 size) : size_(glm::max(size, glm::ivec2(1))) {
  glGenRenderbuffers(1, &color_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size_.x, size_.y);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size_.x, size_.y);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  // The check looks at the bound framebuffer, so it comes before the unbinding.
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE)
    throw std::runtime_error("off-screen framebuffer is incomplete (status " + std::to_string(status) + ")");
}

RenderTarget::~RenderTarget() {
  glDeleteFramebuffers(1, &fbo_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
}

std::vector<std::uint8_t> RenderTarget::ReadPixels() const {
  const auto row = static_cast<std::size_t>(size_.x) * 4;
  std::vector<std::uint8_t> pixels(row * static_cast<std::size_t>(size_.y));
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // Rows must lie exactly `row` bytes apart: an alignment of 8 would pad odd widths and write past
  // the buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL hands rows bottom first.
  std::vector<std::uint8_t> line(row);
  // Stops at half, or the rows would swap back: of 5 rows, 0 and 4 then 1 and 3 change places, and
  // 2 stays.
  for (int y = 0; y < size_.y / 2; ++y) {
    std::uint8_t* a = pixels.data() + static_cast<std::size_t>(y) * row;
    std::uint8_t* b = pixels.data() + static_cast<std::size_t>(size_.y - 1 - y) * row;
    std::memcpy(line.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, line.data(), row);
  }
  return pixels;
}

}  // namespace parkade
