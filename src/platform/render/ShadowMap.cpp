#include "platform/render/ShadowMap.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

namespace parkade {

namespace {

// Casters up to this far behind the lit slice (towards the sun) still throw shadows into it.
constexpr float kCasterReach = 120.0f;
// Past the deepest caster of a box (along the sun), how far the ground that takes its
// shadows may lie: a 25 m tower under a sun 40 degrees up.
constexpr float kShadowReach = 40.0f;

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

namespace {

// The least and greatest coordinates of the box's corners in `view`.
void Extent(const glm::mat4& view, const glm::vec3& min, const glm::vec3& max, glm::vec3& lo, glm::vec3& hi) {
  lo = glm::vec3(std::numeric_limits<float>::max());
  hi = -lo;
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z);
    const glm::vec3 v = glm::vec3(view * glm::vec4(corner, 1.0f));
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
}

}  // namespace

ShadowView ShadowMap::FitBox(const glm::vec3& lightDir, const glm::vec3& min, const glm::vec3& max, int size) {
  const glm::vec3 dir = glm::normalize(lightDir);
  // The square is turned about the sun's axis to the smallest that holds the box's outline: a
  // long car park seen slanted fits a square a fifth narrower than the upright one.
  const glm::vec3 side = glm::normalize(glm::cross(dir, std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0)));
  const glm::vec3 rise = glm::cross(side, dir);
  glm::mat4 view(1.0f);
  glm::vec3 lo(0.0f), hi(0.0f);
  float half = std::numeric_limits<float>::max();
  for (int degrees = 0; degrees < 90; ++degrees) {
    const float a = glm::radians(static_cast<float>(degrees));
    const glm::mat4 turned = glm::lookAt(glm::vec3(0.0f), dir, std::cos(a) * rise + std::sin(a) * side);
    glm::vec3 l, h;
    Extent(turned, min, max, l, h);
    const float e = 0.5f * std::max(h.x - l.x, h.y - l.y);
    if (e >= half) continue;
    half = e;
    view = turned;
    lo = l;
    hi = h;
  }
  // Snapping moves the centre by up to a texel, so the square is a texel wider each side.
  half = std::max(half * (1.0f + 2.0f / static_cast<float>(size)), 0.5f);
  const float texel = 2.0f * half / static_cast<float>(size);
  const glm::vec2 c = glm::floor(0.5f * glm::vec2(lo + hi) / texel) * texel;
  // The view looks down -z: the corner nearest the sun has the greatest z.
  const glm::mat4 toWorld = glm::inverse(view);
  const glm::mat4 sunView = glm::translate(glm::mat4(1.0f), -glm::vec3(c, hi.z + 1.0f)) * view;
  const glm::mat4 proj = glm::ortho(-half, half, -half, half, 0.0f, hi.z - lo.z + 1.0f + kShadowReach);
  const glm::vec3 centre = glm::vec3(toWorld * glm::vec4(c, 0.5f * (lo.z + hi.z), 1.0f));
  return {proj * sunView, centre, half};
}

glm::ivec4 ShadowMap::TexelRect(const glm::mat4& viewProjection, const glm::vec3& min, const glm::vec3& max,
                                int size) {
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (int i = 0; i < 8; ++i) {
    const glm::vec4 p = viewProjection * glm::vec4(i & 1 ? max.x : min.x, i & 2 ? max.y : min.y,
                                                   i & 4 ? max.z : min.z, 1.0f);
    const glm::vec2 t = (glm::vec2(p) / p.w * 0.5f + 0.5f) * static_cast<float>(size);
    lo = glm::min(lo, t);
    hi = glm::max(hi, t);
  }
  const glm::ivec2 a = glm::clamp(glm::ivec2(glm::floor(lo)) - 1, 0, size);
  const glm::ivec2 b = glm::clamp(glm::ivec2(glm::ceil(hi)) + 1, 0, size);
  return {a.x, a.y, std::max(b.x - a.x, 0), std::max(b.y - a.y, 0)};
}

void ShadowMap::AddRect(std::vector<glm::ivec4>& rects, glm::ivec4 rect) {
  if (rect.z <= 0 || rect.w <= 0) return;
  auto overlap = [](const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  // The merged rectangle may now meet others: take them in until none is left.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (!overlap(rects[i], rect)) continue;
      const glm::ivec2 lo = glm::min(glm::ivec2(rect), glm::ivec2(rects[i]));
      const glm::ivec2 hi = glm::max(glm::ivec2(rect) + glm::ivec2(rect.z, rect.w),
                                     glm::ivec2(rects[i]) + glm::ivec2(rects[i].z, rects[i].w));
      rect = {lo, hi - lo};
      rects[i] = rects.back();
      rects.pop_back();
      merged = true;
      break;
    }
  }
  rects.push_back(rect);
}

void ShadowMap::Resize(int size) {
  size = std::max(size, 16);
  if (size == size_) return;
  Destroy();
  size_ = size;
  Create();
}

void ShadowMap::Begin() {
  Bind(fbo_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::BeginStill() {
  if (!stillFbo_) Make(size_, stillTexture_, stillFbo_);
  Bind(stillFbo_);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::CopyStill() {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  glBlitFramebuffer(0, 0, size_, size_, 0, 0, size_, size_, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  Bind(fbo_);
}

void ShadowMap::CopyStill(const std::vector<glm::ivec4>& rects) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  for (const glm::ivec4& r : rects)
    glBlitFramebuffer(r.x, r.y, r.x + r.z, r.y + r.w, r.x, r.y, r.x + r.z, r.y + r.w, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
  Bind(fbo_);
}

void ShadowMap::DropStill() {
  if (stillFbo_) glDeleteFramebuffers(1, &stillFbo_);
  if (stillTexture_) glDeleteTextures(1, &stillTexture_);
  stillFbo_ = stillTexture_ = 0;
}

void ShadowMap::Bind(unsigned fbo) const {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
}

void ShadowMap::Create() { Make(size_, texture_, fbo_); }

void ShadowMap::Make(int size, unsigned& texture, unsigned& fbo) {
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // 16 bits of depth: over the sun's depth range (under 200 m) a step is a few millimetres,
  // far finer than the lookup's bias, at half the memory a 24-bit map takes to clear and read.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_SHORT, nullptr);
  // Linear filtering with comparison gives a soft 2x2 edge for the price of one lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void ShadowMap::Destroy() {
  DropStill();
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (texture_) glDeleteTextures(1, &texture_);
  fbo_ = texture_ = 0;
}

}  // namespace parkade
