#include "platform/render/ShadowMap.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace parkade {

namespace {

// Casters up to this far behind the lit slice (towards the sun) still throw shadows into it.
constexpr float kCasterReach = 120.0f;

}  // namespace

ShadowMap::ShadowMap(int size) : size_(std::max(size, 16)) { Create(); }
ShadowMap::~ShadowMap() { Destroy(); }

ShadowView ShadowMap::Fit(const glm::vec3& lightDir, const glm::mat4& cameraViewProjection, int size) {
  const glm::mat4 inv = glm::inverse(cameraViewProjection);
  glm::vec3 corners[8];
  glm::vec3 centre(0.0f);
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 ndc(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f, 1.0f);
    const glm::vec4 w = inv * ndc;
    corners[i] = glm::vec3(w) / w.w;
    centre += corners[i] / 8.0f;
  }
  float radius = 0.0f;
  for (const auto& c : corners) radius = std::max(radius, glm::length(c - centre));
  return FitSphere(lightDir, centre, std::ceil(radius), size);
}

ShadowView ShadowMap::FitSphere(const glm::vec3& lightDir, const glm::vec3& centre, float radius, int size) {
  const glm::vec3 dir = glm::normalize(lightDir);
  const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::mat4 view = glm::lookAt(glm::vec3(0.0f), dir, up);
  // Snap the centre to whole texels in the light's view plane.
  const float texel = 2.0f * radius / static_cast<float>(size);
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  const glm::vec3 snapped = glm::vec3(glm::inverse(view) * glm::vec4(c, 1.0f));

  const glm::vec3 eye = snapped - dir * (radius + kCasterReach);
  view = glm::lookAt(eye, snapped, up);
  const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
  return {proj * view, snapped, radius};
}

void ShadowMap::Resize(int size) {
  size = std::max(size, 16);
  if (size == size_) return;
  Destroy();
  size_ = size;
  Create();
}

void ShadowMap::Begin() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Create() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // 16 bits of depth: over the sun's depth range (under 200 m) a step is a few millimetres,
  // far finer than the lookup's bias, at half the memory a 24-bit map takes to clear and read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size_, size_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with comparison gives a soft 2x2 edge for the price of one lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Destroy() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
}

}  // namespace parkade
