/*
 * Draws the sky as one triangle fan covering just the part of the screen above the horizon. Draw
 * gets that polygon from AboveHorizon, which clips the screen's square against the horizon line,
 * and streams its corners into a small vertex buffer. The vertex shader turns each corner into a
 * far-plane point, from which the fragment shader derives the view direction and the colour.
 */
#include "platform/render/SkyRenderer.h"

#include "platform/render/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

namespace parkade {

namespace {

// The far-plane point behind each corner is a projective function of the screen position, so
// its homogeneous form interpolates exactly and the pixel only divides.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
  vFar = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  gl_Position = vec4(aNdc, 1.0, 1.0);  // on the far plane: only pixels nothing covered pass
}
)";

// The gradient reaches the full zenith colour at dir.y = 0.5, a ray 30 degrees up. A zero uToSun
// makes s zero, so both the glow and the disc vanish without a branch.
constexpr const char* kFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uToSun;
out vec4 fragColor;
void main() {
  vec3 dir = vFar.xyz / vFar.w - uCameraPos;
  dir *= inversesqrt(dot(dir, dir));
  float t = smoothstep(0.0, 0.5, dir.y);
  vec3 c = mix(uHorizon, uZenith, t);
  // The sun: a bright disc in a warm glow (s^16 by squaring).
  float s = max(dot(dir, uToSun), 0.0);
  float g = s * s;
  g *= g;
  g *= g;
  g *= g;
  c += vec3(1.0, 0.9, 0.7) * (0.35 * g + 1.5 * smoothstep(0.9992, 0.9996, s));
  fragColor = vec4(min(c, vec3(1.0)), 1.0);
}
)";

}  // namespace

SkyRenderer::SkyRenderer(bool gles) : shader_("sky", kVertex, kFragment, gles) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Room for eight corners, the capacity of SkyPolygon, so the upload in Draw always fits.
  glBufferData(GL_ARRAY_BUFFER, 8 * sizeof(glm::vec2), nullptr, GL_STREAM_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
  glBindVertexArray(0);
}

SkyRenderer::~SkyRenderer() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

SkyPolygon SkyRenderer::AboveHorizon(const glm::mat4& viewProjection, const glm::vec3& eye) {
  const glm::mat4 inv = glm::inverse(viewProjection);
  // How far above the eye the far-plane point behind a screen position lies, times its w:
  // linear in the screen position, so the horizon is a straight line across the screen.
  auto height = [&](glm::vec2 p) {
    // Multiplying the eye's height by w instead of dividing by it keeps the function linear, which
    // the edge interpolation below relies on.
    const glm::vec4 far = inv * glm::vec4(p, 1.0f, 1.0f);
    return far.y - eye.y * far.w;
  };
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  SkyPolygon out;
  for (int i = 0; i < 4; ++i) {
    const glm::vec2 a = corners[i], b = corners[(i + 1) % 4];
    const float ha = height(a), hb = height(b);
    if (ha >= 0.0f) out.push_back(a);
    // Where the signs differ, ha - hb cannot be zero. With ha = 3 and hb = -1 the crossing lies
    // 3/4 of the way from a to b.
    if ((ha >= 0.0f) != (hb >= 0.0f)) out.push_back(a + (b - a) * (ha / (ha - hb)));
  }
  return out;
}

int SkyRenderer::Draw(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& zenith,
                      const glm::vec3& horizon, const glm::vec3& toSun) {
  const SkyPolygon polygon = AboveHorizon(viewProjection, eye);
  // With no area above the horizon it returns before touching any GL state.
  if (polygon.size() < 3) return 0;
  glEnable(GL_DEPTH_TEST);
  // The sky's depth is exactly 1, equal to a depth buffer cleared to 1, so GL_LESS would reject
  // it.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uInvViewProj"), 1, GL_FALSE,
                     glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(shader_.Uniform("uCameraPos"), 1, glm::value_ptr(eye));
  glUniform3fv(shader_.Uniform("uZenith"), 1, glm::value_ptr(zenith));
  glUniform3fv(shader_.Uniform("uHorizon"), 1, glm::value_ptr(horizon));
  glUniform3fv(shader_.Uniform("uToSun"), 1, glm::value_ptr(toSun));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(polygon.size() * sizeof(glm::vec2)),
                  polygon.data());
  glDrawArrays(GL_TRIANGLE_FAN, 0, static_cast<GLsizei>(polygon.size()));
  glBindVertexArray(0);
  // Depth writes go back on because glClear also obeys the depth mask; blending and culling stay
  // disabled for whatever draws next.
  glDepthMask(GL_TRUE);
  return 1;
}

}  // namespace parkade
