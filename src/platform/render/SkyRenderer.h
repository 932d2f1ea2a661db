#pragma once
// SkyRenderer: the sky gradient, from the camera's clear colour overhead down to the horizon
// colour. The camera's colour is cleared to the horizon colour first; only the part of the
// screen above the horizon is then drawn, on the far plane after the opaque surfaces, so no
// pixel is shaded twice.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"

namespace parkade {

class SkyRenderer {
 public:
  explicit SkyRenderer(bool gles);
  ~SkyRenderer();
  SkyRenderer(const SkyRenderer&) = delete;
  SkyRenderer& operator=(const SkyRenderer&) = delete;

  // The part of the screen (in normalised device coordinates) whose view rays point above
  // the horizon; empty when the camera looks straight down.
  static std::vector<glm::vec2> AboveHorizon(const glm::mat4& viewProjection, const glm::vec3& eye);
  // Returns the number of draw calls (0 or 1).
  int Draw(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& zenith,
           const glm::vec3& horizon);

 private:
  ShaderProgram shader_;
  unsigned vao_ = 0, vbo_ = 0;
};

}  // namespace parkade
