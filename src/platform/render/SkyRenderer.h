#pragma once
// SkyRenderer: the sky gradient, from the camera's clear colour overhead down to the horizon
// colour. The camera's colour is cleared to the horizon colour first; only the part of the
// screen above the horizon is then drawn, on the far plane after the opaque surfaces, so no
// pixel is shaded twice.
#include <array>
#include <cstddef>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

namespace parkade {

// The screen's part above the horizon: a convex polygon of at most eight corners, kept in
// place (no allocation each frame).
class SkyPolygon {
 public:
  void push_back(glm::vec2 p) {
    if (n_ < points_.size()) points_[n_++] = p;
  }
  std::size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  const glm::vec2* begin() const { return points_.data(); }
  const glm::vec2* end() const { return points_.data() + n_; }
  const glm::vec2* data() const { return points_.data(); }
  glm::vec2 operator[](std::size_t i) const { return points_[i]; }

 private:
  std::array<glm::vec2, 8> points_{};
  std::size_t n_ = 0;
};

class SkyRenderer {
 public:
  explicit SkyRenderer(bool gles);
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // The part of the screen (in normalised device coordinates) whose view rays point above
  // the horizon; empty when the camera looks straight down.
  static SkyPolygon AboveHorizon(const glm::mat4& viewProjection, const glm::vec3& eye);
  // Returns the number of draw calls (0 or 1). `toSun` (unit, or zero for no sun) places the
  // sun's disc and its glow.
  int Draw(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& zenith,
           const glm::vec3& horizon, const glm::vec3& toSun = glm::vec3(0.0f));

 private:
  ShaderProgram shader_;
  unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace parkade
