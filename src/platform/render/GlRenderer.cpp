// Sections: shaders; construction; the frame; shadows; cameras and sky; instanced groups.
#include "platform/render/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

// ---- shaders ---------------------------------------------------------------------------

constexpr const char* kSceneVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
void main() {
  vec4 world = aModel * vec4(aPos, 1.0);
  vWorld = world.xyz;
  vNormal = transpose(inverse(mat3(aModel))) * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kSceneFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;
uniform int uUnlit;
uniform int uShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFog;
out vec4 fragColor;

float Lit() {
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
  return texture(uShadowMap, vec3(p.xy, p.z - 0.0008));
}

void main() {
  vec4 base = texture(uTex, vUv) * uColor;
  vec3 c = base.rgb;
  if (uUnlit == 0) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    float diffuse = max(dot(n, l), 0.0);
    float shade = (uShadows == 1 && diffuse > 0.0) ? Lit() : 1.0;
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uGloss)) * uGloss * 0.6;
    c = base.rgb * (uAmbient + uLightColor * diffuse * shade) + uLightColor * spec * shade;
  }
  c += uEmission;
  float f = clamp((length(uCameraPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
  fragColor = vec4(mix(c, uFogColor, f), base.a);
}
)";

constexpr const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

constexpr const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle covering the viewport; each pixel finds its view ray's height above the horizon.
constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
uniform vec3 uZenith;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - uCameraPos);
  float t = smoothstep(0.0, 0.5, dir.y);
  fragColor = vec4(mix(uHorizon, uZenith, t), 1.0);
}
)";

constexpr int kModelAttribute = 3;  // four vec4 columns: locations 3..6

glm::ivec4 ViewportPixels(const Camera& cam, glm::ivec2 size) {
  const glm::vec2 s(size);
  const int x = static_cast<int>(cam.viewport.x * s.x + 0.5f);
  const int y = static_cast<int>(cam.viewport.y * s.y + 0.5f);
  const int w = std::max(1, static_cast<int>(cam.viewport.z * s.x + 0.5f));
  const int h = std::max(1, static_cast<int>(cam.viewport.w * s.y + 0.5f));
  return {x, y, w, h};
}

}  // namespace

// ---- construction ----------------------------------------------------------------------

GlRenderer::GlRenderer(std::shared_ptr<Window> window)
    : window_(std::move(window)),
      gles_(window_->gles()),
      scene_("scene", kSceneVertex, kSceneFragment, gles_),
      depth_("shadow depth", kDepthVertex, kDepthFragment, gles_),
      sky_("sky", kSkyVertex, kSkyFragment, gles_),
      shadowMap_(RenderSettings::Current().shadowMapSize),
      ui_(gles_),
      particles_(gles_) {
  glGenBuffers(1, &instanceVbo_);
  glGenVertexArrays(1, &emptyVao_);
}

GlRenderer::~GlRenderer() {
  window_->MakeCurrent();
  glDeleteBuffers(1, &instanceVbo_);
  glDeleteVertexArrays(1, &emptyVao_);
}

// ---- the frame -------------------------------------------------------------------------

void GlRenderer::Render(glm::ivec2 size, unsigned target) {
  stats_ = {};
  if (size.x <= 0 || size.y <= 0) return;
  if (++frame_ % 600 == 0) gpu_.Sweep();
  if (Engine::HasCurrent()) queue_.Collect(Engine::Current().loadedScenes());
  else queue_.Collect({});
  const std::vector<Camera*> cameras = Camera::drawOrder();
  stats_.cameras = static_cast<int>(cameras.size());

  shadowsOn_ = false;
  if (Camera* main = Camera::main(); main && queue_.light() && queue_.light()->shadows) {
    const glm::ivec4 vp = ViewportPixels(*main, size);
    DrawShadows(*main, static_cast<float>(vp.z) / static_cast<float>(vp.w));
  }

  glBindFramebuffer(GL_FRAMEBUFFER, target);
  glViewport(0, 0, size.x, size.y);
  if (cameras.empty()) {
    const glm::vec3 h = RenderSettings::Current().horizonColor;
    glClearColor(h.r, h.g, h.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  for (const Camera* cam : cameras) DrawCamera(*cam, size, target);

  stats_.uiDrawCalls = ui_.Draw(UiDrawList::Frame(), Input::screenSize(), size, gpu_);
  stats_.drawCalls += stats_.uiDrawCalls;
}

// ---- shadows ---------------------------------------------------------------------------

void GlRenderer::DrawShadows(const Camera& main, float aspect) {
  const RenderSettings& rs = RenderSettings::Current();
  shadowMap_.Resize(rs.shadowMapSize);
  const float reach = std::min(main.farClip, rs.shadowDistance);
  const glm::mat4 slice = glm::perspective(glm::radians(main.fieldOfView), aspect, main.nearClip,
                                           std::max(reach, main.nearClip + 0.1f));
  const Light& light = *queue_.light();
  const ShadowView sv = ShadowMap::Fit(light.transform().forward(), slice * main.ViewMatrix(),
                                       shadowMap_.size());
  queue_.Casters(Frustum(sv.viewProjection), casters_);
  stats_.shadowCasters = static_cast<int>(casters_.size());

  shadowMap_.Begin();
  shadowMatrix_ = sv.viewProjection;
  shadowsOn_ = true;
  if (casters_.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);  // flat pieces (planes, signs) cast from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  glUniformMatrix4fv(depth_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(sv.viewProjection));
  UploadInstances(casters_);
  DrawGroups(casters_, depth_, false);
  glDisable(GL_POLYGON_OFFSET_FILL);
}

// ---- cameras and sky -------------------------------------------------------------------

void GlRenderer::DrawCamera(const Camera& cam, glm::ivec2 size, unsigned target) {
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  const glm::ivec4 vp = ViewportPixels(cam, size);
  glViewport(vp.x, vp.y, vp.z, vp.w);
  glEnable(GL_SCISSOR_TEST);
  glScissor(vp.x, vp.y, vp.z, vp.w);
  glDepthMask(GL_TRUE);
  const float aspect = static_cast<float>(vp.z) / static_cast<float>(vp.w);
  const glm::mat4 view = cam.ViewMatrix();
  const glm::mat4 viewProj = cam.ProjectionMatrix(aspect) * view;
  if (cam.clearDepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else if (cam.skyGradient) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawSky(cam, viewProj);
  } else {
    glClearColor(cam.clearColor.r, cam.clearColor.g, cam.clearColor.b, cam.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  const glm::vec3 eye = cam.transform().position();
  queue_.Visible(Frustum(viewProj), eye, opaque_, transparent_);
  const int drawn = static_cast<int>(opaque_.size() + transparent_.size());
  stats_.itemsDrawn += drawn;
  stats_.itemsCulled += static_cast<int>(queue_.items().size()) - drawn;

  scene_.Use();
  SetFrameUniforms(cam, viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  UploadInstances(opaque_);
  DrawGroups(opaque_, scene_, true);

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    UploadInstances(transparent_);
    DrawGroups(transparent_, scene_, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  for (const ParticleEffect* fx : queue_.particles()) stats_.particles += static_cast<int>(fx->particles().size());
  stats_.drawCalls += particles_.Draw(queue_.particles(), view, viewProj, gpu_);
}

void GlRenderer::DrawSky(const Camera& cam, const glm::mat4& viewProjection) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  sky_.Use();
  const glm::vec3 eye = cam.transform().position();
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(viewProjection)));
  glUniform3fv(sky_.Uniform("uCameraPos"), 1, glm::value_ptr(eye));
  glUniform3fv(sky_.Uniform("uZenith"), 1, glm::value_ptr(glm::vec3(cam.clearColor)));
  glUniform3fv(sky_.Uniform("uHorizon"), 1, glm::value_ptr(RenderSettings::Current().horizonColor));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  ++stats_.drawCalls;
}

void GlRenderer::SetFrameUniforms(const Camera& cam, const glm::mat4& viewProjection) {
  const RenderSettings& rs = RenderSettings::Current();
  const Light* light = queue_.light();
  glUniformMatrix4fv(scene_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniformMatrix4fv(scene_.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  glUniform3fv(scene_.Uniform("uCameraPos"), 1, glm::value_ptr(cam.transform().position()));
  // Without a sun everything shows its own colour, as if lit evenly from all sides.
  const glm::vec3 dir = light ? light->transform().forward() : glm::vec3(0, -1, 0);
  const glm::vec3 color = light ? light->color * light->intensity : glm::vec3(0.0f);
  const glm::vec3 ambient = light ? light->ambient : glm::vec3(1.0f);
  glUniform3fv(scene_.Uniform("uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(scene_.Uniform("uLightColor"), 1, glm::value_ptr(color));
  glUniform3fv(scene_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(scene_.Uniform("uFogColor"), 1, glm::value_ptr(rs.horizonColor));
  const float far = rs.fog ? rs.fogEnd : 1e9f;
  glUniform2f(scene_.Uniform("uFog"), rs.fog ? rs.fogStart : 1e9f, far);
  glUniform1i(scene_.Uniform("uTex"), 0);
  glUniform1i(scene_.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glActiveTexture(GL_TEXTURE0);
}

void GlRenderer::SetMaterial(const Material& m) {
  glBindTexture(GL_TEXTURE_2D, gpu_.TextureFor(m.mainTexture));
  glUniform4fv(scene_.Uniform("uColor"), 1, glm::value_ptr(m.color));
  glUniform4f(scene_.Uniform("uUvTransform"), m.mainTextureScale.x, m.mainTextureScale.y,
              m.mainTextureOffset.x, m.mainTextureOffset.y);
  glUniform3fv(scene_.Uniform("uEmission"), 1, glm::value_ptr(m.emission));
  glUniform1f(scene_.Uniform("uGloss"), m.glossiness);
  glUniform1i(scene_.Uniform("uUnlit"), m.unlit ? 1 : 0);
}

// ---- instanced groups ------------------------------------------------------------------

void GlRenderer::UploadInstances(const std::vector<const DrawItem*>& items) {
  instances_.clear();
  for (const DrawItem* d : items) instances_.push_back(d->model);
  if (instances_.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const std::size_t bytes = instances_.size() * sizeof(glm::mat4);
  if (bytes > instanceCapacity_) {
    instanceCapacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

// Items arrive sorted so that those sharing a mesh (and, for the colour pass, a material and
// shadow flags) sit together; each run is one instanced draw.
void GlRenderer::DrawGroups(const std::vector<const DrawItem*>& items, ShaderProgram& shader, bool material) {
  const Material* boundMaterial = nullptr;
  std::size_t i = 0;
  while (i < items.size()) {
    const DrawItem& first = *items[i];
    std::size_t end = i + 1;
    auto same = [&](const DrawItem& d) {
      if (d.mesh != first.mesh) return false;
      if (!material) return true;
      return d.material == first.material && d.receiveShadows == first.receiveShadows &&
             d.mirrored == first.mirrored;
    };
    while (end < items.size() && same(*items[end])) ++end;

    if (material) {
      if (first.material.get() != boundMaterial) {
        SetMaterial(*first.material);
        boundMaterial = first.material.get();
      }
      glUniform1i(shader.Uniform("uShadows"), shadowsOn_ && first.receiveShadows ? 1 : 0);
      glFrontFace(first.mirrored ? GL_CW : GL_CCW);
    }
    const GpuResources::MeshBuffers& mb = gpu_.MeshFor(first.mesh);
    glBindVertexArray(mb.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    for (int c = 0; c < 4; ++c) {
      const GLuint loc = static_cast<GLuint>(kModelAttribute + c);
      glEnableVertexAttribArray(loc);
      glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                            reinterpret_cast<void*>(i * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
      glVertexAttribDivisor(loc, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, mb.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - i));
    ++stats_.drawCalls;
    i = end;
  }
  glBindVertexArray(0);
}

}  // namespace parkade
