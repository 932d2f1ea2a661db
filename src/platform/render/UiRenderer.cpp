/*
 * Draws a UiDrawList with OpenGL in two separate steps. DrawOccluders writes the opaque quads into
 * the depth buffer ahead of the 3D view, so that fragments behind them can be rejected. Draw later
 * paints the list itself, from one vertex upload and with one draw call per batch that still has
 * vertices. Both take their covers from the list and use the same projection, which makes their
 * pixels agree.
 */
#include "platform/render/UiRenderer.h"

#include "platform/render/GlApi.h"

#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GpuResources.h"

namespace parkade {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// The vertex colour multiplies the texel, alpha included, so a white texel shows the plain tint.
constexpr const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";

// Batches without a texture: flat panels and shades, where the lookup would read white.
constexpr const char* kPlainFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Rounded rectangles: how much of the pixel a rounded box covers, its edge blending to
// transparent over shape.w units, as a lookup of the rounded sprite would. A coarser mip level
// averaged squares of texels: across a curve that blurs the edge by the square's width along
// the normal, up to 1.4 times along the diagonal.
constexpr const char* kRoundedVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = vec4(aShape.xyz, 1.0 / aShape.w);
  gl_Position = uProj * vec4(aPos, 0.0, 1.0);
}
)";

// q is how far the point lies beyond the inner box, and coverage is 0.5 exactly on the outline.
// Along a straight side one part of q is zero and widen is 1; on the diagonal, q = (3, 3) gives
// 4.24 / 6 = 0.71, so the edge blends over 1.4 times the width. Testing across first avoids 0 / 0
// inside the box.
constexpr const char* kRoundedFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
out vec4 fragColor;
void main() {
  vec2 q = max(abs(vUv) - vShape.xy, 0.0);
  float d = length(q), across = q.x + q.y;
  float outside = d - vShape.z;
  float widen = across > 0.0 && vShape.w < 1.0 ? d / across : 1.0;
  fragColor = vec4(vColor.rgb, vColor.a * clamp(0.5 - outside * widen * vShape.w, 0.0, 1.0));
}
)";

// The occluders' depth: the near plane, where no 3D fragment lies in front of them.
constexpr const char* kOccluderVertex = R"(
layout(location = 0) in vec2 aPos;
uniform mat4 uProj;
void main() { gl_Position = vec4((uProj * vec4(aPos, 0.0, 1.0)).xy, -1.0, 1.0); }
)";

// DrawOccluders masks colour writes, so this value doesn't reach the target.
constexpr const char* kOccluderFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(0.0); }
)";

// Bottom and top are swapped against GL's habit, which puts y = 0 at the top of the window.
glm::mat4 UiProjection(glm::ivec2 uiSize) {
  return glm::ortho(0.0f, static_cast<float>(uiSize.x), static_cast<float>(uiSize.y), 0.0f);
}

}  // namespace

UiRenderer::UiRenderer(bool gles)
    : shader_("ui", kVertex, kFragment, gles),
      plain_("ui plain", kVertex, kPlainFragment, gles),
      rounded_("ui rounded", kRoundedVertex, kRoundedFragment, gles),
      occluder_("ui occluder", kOccluderVertex, kOccluderFragment, gles),
      vertices_(sizeof(UiVertex),
                {{2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)}, {4, offsetof(UiVertex, color)},
                 {4, offsetof(UiVertex, shape)}}),
      occluderVertices_(sizeof(glm::vec2), {{2, 0}}) {}

UiRenderer::~UiRenderer() = default;

// Returns the number of draw calls. Sizes are separate because the target may have more pixels
// than the UI has units.
int UiRenderer::Draw(const UiDrawList& list, glm::ivec2 uiSize, glm::ivec2 targetSize, GpuResources& gpu) {
  list.Covers(covers_);
  list.VisibleVertices(covers_, staging_, counts_);
  // Leaves before touching GL state, and keeps a zero UI size out of the division for `scale`.
  if (staging_.empty() || uiSize.x <= 0 || uiSize.y <= 0) return 0;

  vertices_.Bind();
  vertices_.Upload(staging_.data(), staging_.size() * sizeof(UiVertex));

  glViewport(0, 0, targetSize.x, targetSize.y);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up in the target: 0.5 over 0.5 gives 0.5 + 0.5
  // * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const glm::mat4 proj = UiProjection(uiSize);
  plain_.Use();
  glUniformMatrix4fv(plain_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
  rounded_.Use();
  glUniformMatrix4fv(rounded_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
  // Used last of the three, so it is the program `bound` starts with; the loop then switches only
  // when a batch needs another.
  shader_.Use();
  glUniformMatrix4fv(shader_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
  glUniform1i(shader_.Uniform("uTex"), 0);
  glActiveTexture(GL_TEXTURE0);
  const ShaderProgram* bound = &shader_;

  const glm::vec2 scale = glm::vec2(targetSize) / glm::vec2(uiSize);
  int calls = 0;
  GLint first = 0;
  for (std::size_t n = 0; n < list.batches.size(); ++n) {
    const UiBatch& b = list.batches[n];
    const auto count = static_cast<GLsizei>(counts_[n]);
    // A batch can be emptied when covers hide all its quads; it adds nothing to `first`, so the
    // later ranges still fit.
    if (count == 0) continue;
    if (b.clip.z > 0) {
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom; the UI from the top.
      const float bottom = static_cast<float>(uiSize.y - (b.clip.y + b.clip.w));
      // With a UI 100 high, a clip at y = 10 of height 20 has its bottom at 70; at scale 2 that is
      // row 140. The origin is cut down to whole pixels and the size rounded.
      glScissor(static_cast<GLint>(b.clip.x * scale.x), static_cast<GLint>(bottom * scale.y),
                static_cast<GLsizei>(b.clip.z * scale.x + 0.5f), static_cast<GLsizei>(b.clip.w * scale.y + 0.5f));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    const ShaderProgram& program = b.texture ? shader_ : b.rounded ? rounded_ : plain_;
    if (&program != bound) {
      program.Use();
      bound = &program;
    }
    if (b.texture) glBindTexture(GL_TEXTURE_2D, gpu.TextureFor(b.texture));
    glDrawArrays(GL_TRIANGLES, first, count);
    first += count;
    ++calls;
  }
  // A scissor left on would also cut later clears. Depth test and culling stay off and blending
  // stays on for whatever draws next.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  return calls;
}

// Has to run after the depth buffer is cleared and before the 3D view is drawn; a later clear
// would wipe the occluders out.
void UiRenderer::DrawOccluders(const UiDrawList& list, glm::ivec2 uiSize, glm::ivec2 targetSize) {
  list.Covers(covers_);
  if (covers_.empty() || uiSize.x <= 0 || uiSize.y <= 0) return;
  // The same corners and projection as the quads Draw paints later, so the very same pixels.
  corners_.clear();
  for (const UiCover& c : covers_) {
    const glm::vec4& r = c.rect;
    const glm::vec2 tl(r.x, r.y), tr(r.z, r.y), br(r.z, r.w), bl(r.x, r.w);
    corners_.insert(corners_.end(), {tl, tr, br, tl, br, bl});
  }
  occluderVertices_.Bind();
  occluderVertices_.Upload(corners_.data(), corners_.size() * sizeof(glm::vec2));
  glViewport(0, 0, targetSize.x, targetSize.y);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  // GL writes depth only while the depth test is enabled, so it is switched on and GL_ALWAYS lets
  // each fragment pass.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  occluder_.Use();
  glUniformMatrix4fv(occluder_.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(UiProjection(uiSize)));
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners_.size()));
  // Without this, later drawing would leave no colour. The depth test stays on with GL_LEQUAL,
  // under which fragments behind the occluders fail.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glBindVertexArray(0);
}

}  // namespace parkade
