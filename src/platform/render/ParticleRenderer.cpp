/*
 * Turns particles into camera-facing quads, with one blended draw call for each effect that has
 * any. For each effect Draw rebuilds the corners in staging_, uploads them and draws before going
 * on, because the next effect reuses both the list and the vertex buffer. The shader, blending and
 * depth state are set once ahead of the loop.
 */
#include "platform/render/ParticleRenderer.h"

#include "platform/render/GlApi.h"

#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/ParticleEffect.h"

namespace parkade {

namespace {

// Corners arrive already in world space, so there is no model matrix.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
  vec4 c = texture(uTex, vUv) * vColor;
  if (c.a < 0.02) discard;
  fragColor = c;
}
)";

}  // namespace

// The component counts and offsets must follow Vertex, and their order that of the shader's
// locations.
ParticleRenderer::ParticleRenderer(bool gles) : shader_("particles", kVertex, kFragment, gles),
      vertices_(sizeof(Vertex),
                {{3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}}) {}

ParticleRenderer::~ParticleRenderer() = default;

int ParticleRenderer::Draw(const std::vector<const ParticleEffect*>& effects, const glm::mat4& view,
                           const glm::mat4& viewProjection, GpuResources& gpu) {
  if (effects.empty()) return 0;
  // The camera's right and up axes in world space: the rows of the view rotation.
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  // glm indexes the column first, so view[0][1], view[1][1], view[2][1] is the second row.
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);

  vertices_.Bind();
  glEnable(GL_DEPTH_TEST);
  // Without depth writes, a quad's see-through parts cannot hide particles drawn after it.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5 =
  // 1, where GL_SRC_ALPHA would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(shader_.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);

  int calls = 0;
  for (const ParticleEffect* fx : effects) {
    staging_.clear();
    for (const Particle& p : fx->particles()) {
      const float c = std::cos(p.rotation), s = std::sin(p.rotation);
      // Half extents along the turned axes: a 0.14 wide particle reaches 0.07 either side of its
      // centre.
      const glm::vec3 ax = (c * right + s * up) * (0.5f * p.size.x);
      const glm::vec3 ay = (-s * right + c * up) * (0.5f * p.size.y);
      const Vertex a{p.position - ax - ay, {0, 1}, p.color}, b{p.position + ax - ay, {1, 1}, p.color};
      const Vertex d{p.position + ax + ay, {1, 0}, p.color}, e{p.position - ax + ay, {0, 0}, p.color};
      // Two triangles share the diagonal a to d, so 160 particles make 960 vertices.
      staging_.insert(staging_.end(), {a, b, d, a, d, e});
    }
    if (staging_.empty()) continue;
    vertices_.Upload(staging_.data(), staging_.size() * sizeof(Vertex));
    glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(fx->texture));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(staging_.size()));
    ++calls;
  }
  // The depth mask also governs glClear, so left off it would keep a later depth clear from
  // working.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  return calls;
}

}  // namespace parkade
