// Sections: shaders; construction; the frame; shadows; cameras and sky; instanced groups.
#include "platform/render/GlRenderer.h"

#include "platform/render/GlApi.h"

#include <algorithm>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RasteriserThreads.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

// ---- shaders ---------------------------------------------------------------------------

constexpr float kFaintestGloss = 0.1f;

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
      shaders_(gles_),
      sky_(gles_),
      shadowMap_(RenderSettings::Current().shadowMapSize),
      ui_(gles_),
      particles_(gles_) {
  // The driver has started its rasteriser threads with the context.
  if (RenderSettings::Current().pinRasteriserThreads) RasteriserThreads::PinOnePerCore();
}

GlRenderer::~GlRenderer() {
  window_->MakeCurrent();
}

// ---- the frame -------------------------------------------------------------------------

void GlRenderer::Render(glm::ivec2 size, unsigned target) {
  stats_ = {};
  if (size.x <= 0 || size.y <= 0) return;
  if (++frameCount_ % 600 == 0) gpu_.Sweep();
  if (Engine::HasCurrent()) queue_.Collect(Engine::Current().loadedScenes());
  else queue_.Collect({});
  UploadNewMeshes();
  Camera::visibleDrawOrder(cameras_);
  const std::vector<Camera*>& cameras = cameras_;
  stats_.cameras = static_cast<int>(cameras.size());

  const auto now = std::chrono::steady_clock::now();
  const float frameSeconds = lastFrame_ == std::chrono::steady_clock::time_point{}
                                 ? 0.0f : std::chrono::duration<float>(now - lastFrame_).count();
  lastFrame_ = now;
  const RenderSettings& rs = RenderSettings::Current();
  const float scale = scale_.Update(rs.renderScale, rs.autoRenderScale, frameSeconds);
  stats_.renderScale = scale;
  // A scene drawn at another size than the UI's target is not occluded by it.
  occlude_ = !(scale < 0.999f && !cameras.empty());
  if (!occlude_) {
    const glm::ivec2 inner = glm::max(glm::ivec2(glm::vec2(size) * scale + 0.5f), glm::ivec2(1));
    if (!scaled_ || scaled_->size() != inner) scaled_ = std::make_unique<RenderTarget>(inner);
    DrawScene(cameras, inner, scaled_->framebuffer());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scaled_->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, inner.x, inner.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
  } else {
    scaled_.reset();
    DrawScene(cameras, size, target);
  }
  // The 3D scene goes to the driver now: a software driver's threads shade it while this
  // thread queues the HUD (they would wait for the swap otherwise).
  glFlush();
  glViewport(0, 0, size.x, size.y);
  stats_.uiDrawCalls = ui_.Draw(UiDrawList::Frame(), Input::screenSize(), size, gpu_);
  stats_.drawCalls += stats_.uiDrawCalls;
  gpu_.ReturnFreedHeap();
}

void GlRenderer::UploadNewMeshes() {
  if (queue_.newMeshes() == uploadedNewMeshes_) return;
  uploadedNewMeshes_ = queue_.newMeshes();
  for (const DrawItem& item : queue_.items()) {
    gpu_.MeshFor(item.mesh);
    if (item.shadowMesh) gpu_.MeshFor(item.shadowMesh);
  }
}

void GlRenderer::DrawScene(const std::vector<Camera*>& cameras, glm::ivec2 size, unsigned target) {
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
}

// ---- shadows ---------------------------------------------------------------------------

void GlRenderer::DrawShadows(const Camera& main, float aspect) {
  const RenderSettings& rs = RenderSettings::Current();
  const float reach = std::min(main.farClip, rs.shadowDistance);
  const glm::mat4 slice = glm::perspective(glm::radians(main.fieldOfView), aspect, main.nearClip,
                                           std::max(reach, main.nearClip + 0.1f));
  const Light& light = *queue_.light();
  const glm::mat4 sliceViewProj = slice * main.ViewMatrix();
  const glm::vec3 sun = light.transform().forward();
  shadowsOn_ = true;
  if (light.shadowRegionRadius > 0.0f) {
    shadowMap_.Resize(rs.shadowMapSize);
    const ShadowView sv =
        ShadowMap::FitSphere(sun, light.shadowRegionCentre, light.shadowRegionRadius, shadowMap_.size());
    const Frustum sunView(sv.viewProjection);
    queue_.Casters(sunView, sunView, sun, casters_);
    DrawWholeMap(sv.viewProjection, sun);
    return;
  }
  const ShadowView follow = ShadowMap::Fit(sun, sliceViewProj, rs.shadowMapSize);
  if (light.keepStillShadows && DrawKeptMap(sun, sliceViewProj, follow.radius)) return;
  shadowMap_.Resize(rs.shadowMapSize);
  queue_.Casters(Frustum(follow.viewProjection), Frustum(sliceViewProj), sun, casters_);
  DrawWholeMap(follow.viewProjection, sun);
}

// Every caster into the map, whenever one of them or the view changed.
void GlRenderer::DrawWholeMap(const glm::mat4& sunViewProj, const glm::vec3& sun) {
  shadowMap_.DropStill();
  stillDrawn_ = false;
  stats_.shadowCasters = static_cast<int>(casters_.size());
  queue_.MarkShadowReach(casters_, sun);
  shadowMatrix_ = sunViewProj;
  if (shadowKey_.Unchanged(sunViewProj, shadowMap_.size(), casters_)) return;  // the map holds it
  shadowMap_.Begin();
  DrawCasters(casters_, sunViewProj);
}

// One kept view over every caster of the set: the still ones are drawn into their own map
// when they change; each frame that map is copied back over the texels the movers covered
// last frame, and the movers are drawn over it.
bool GlRenderer::DrawKeptMap(const glm::vec3& sun, const glm::mat4& sliceViewProj, float following) {
  glm::vec3 lo(0.0f), hi(0.0f);
  bool any = false;
  for (const DrawItem& d : queue_.items()) {
    if (!RenderQueue::CastsShadow(d)) continue;
    lo = any ? glm::min(lo, d.worldMin) : d.worldMin;
    hi = any ? glm::max(hi, d.worldMax) : d.worldMax;
    any = true;
  }
  if (!any || !region_.Update(lo, hi, sun, RenderSettings::Current().shadowMapSize, following)) return false;
  // A view fitted anew holds a new set (the next level): its casters are drawn once, as the
  // first set's were, even where they took over a gone one's place in memory or were moved
  // there all at once.
  if (region_.refitted()) movers_.Forget();
  shadowMap_.Resize(region_.size());
  const glm::mat4& vp = region_.view().viewProjection;
  const Frustum sunView(vp);
  queue_.Casters(sunView, sunView, sun, keptCasters_);
  movers_.Split(keptCasters_, still_, moving_);
  // Only the casters whose shadows reach the view decide which receivers need the lookup.
  queue_.Casters(sunView, Frustum(sliceViewProj), sun, casters_);
  queue_.MarkShadowReach(casters_, sun);
  shadowMatrix_ = vp;
  const int size = shadowMap_.size();
  stats_.shadowCasters = static_cast<int>(moving_.size());
  if (!shadowKey_.Unchanged(vp, size, still_) || !stillDrawn_) {
    shadowMap_.BeginStill();
    DrawCasters(still_, vp);
    shadowMap_.CopyStill();
    stillDrawn_ = true;
    stats_.shadowCasters += static_cast<int>(still_.size());
  } else {
    shadowMap_.CopyStill(moverTexels_);
  }
  moverTexels_.clear();
  for (const DrawItem* d : moving_) ShadowMap::AddRect(moverTexels_, ShadowMap::TexelRect(vp, d->worldMin, d->worldMax, size));
  DrawCasters(moving_, vp);
  return true;
}

void GlRenderer::DrawCasters(const std::vector<const DrawItem*>& casters, const glm::mat4& sunViewProj) {
  if (casters.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // Only the faces turned to the sun: on a closed mesh they alone cover its outline as the sun
  // sees it, and the hidden half costs the rasteriser as much again.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  ShaderProgram& depth = shaders_.Get(SceneShaders::kDepthOnly);
  depth.Use();
  glUniformMatrix4fv(depth.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(sunViewProj));
  DrawDepth(casters, depth);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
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
  const bool sky = !cam.clearDepthOnly && cam.skyGradient;
  if (cam.clearDepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    // With a sky, clear to its horizon colour; the gradient above is drawn after the opaque
    // surfaces.
    const glm::vec3 c = sky ? RenderSettings::Current().horizonColor : glm::vec3(cam.clearColor);
    glClearColor(c.r, c.g, c.b, sky ? 1.0f : cam.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
  // The pixels the UI's opaque panels will paint over are not shaded.
  if (occlude_) {
    ui_.DrawOccluders(UiDrawList::Frame(), Input::screenSize(), size);
    glViewport(vp.x, vp.y, vp.z, vp.w);
  }

  const glm::vec3 eye = cam.transform().position();
  queue_.Visible(Frustum(viewProj), eye, opaque_, transparent_);
  const int drawn = static_cast<int>(opaque_.size() + transparent_.size());
  stats_.itemsDrawn += drawn;
  stats_.itemsCulled += static_cast<int>(queue_.items().size()) - drawn;

  pass_ = {&cam, viewProj, ++passes_};
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawGroups(opaque_);
  // The sky after the opaque surfaces, so it shades only the pixels they left uncovered.
  if (sky)
    stats_.drawCalls += sky_.Draw(viewProj, eye, glm::vec3(cam.clearColor), RenderSettings::Current().horizonColor,
                                  queue_.light() ? -queue_.light()->transform().forward() : glm::vec3(0.0f));

  if (!transparent_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawGroups(transparent_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CCW);

  for (const ParticleEffect* fx : queue_.particles()) stats_.particles += static_cast<int>(fx->particles().size());
  stats_.drawCalls += particles_.Draw(queue_.particles(), view, viewProj, gpu_);
}

void GlRenderer::SetFrameUniforms(ShaderProgram& p) {
  const RenderSettings& rs = RenderSettings::Current();
  const Light* light = queue_.light();
  glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(pass_.viewProjection));
  glUniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(shadowMatrix_));
  glUniform3fv(p.Uniform("uCameraPos"), 1, glm::value_ptr(pass_.camera->transform().position()));
  // Without a sun everything shows its own colour, as if lit evenly from all sides.
  const glm::vec3 dir = light ? light->transform().forward() : glm::vec3(0, -1, 0);
  const glm::vec3 color = light ? light->color * light->intensity : glm::vec3(0.0f);
  const glm::vec3 ambient = light ? light->ambient : glm::vec3(1.0f);
  glUniform3fv(p.Uniform("uLightDir"), 1, glm::value_ptr(dir));
  glUniform3fv(p.Uniform("uLightColor"), 1, glm::value_ptr(color));
  glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
  glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(rs.horizonColor));
  glUniform2f(p.Uniform("uFog"), rs.fogStart, 1.0f / std::max(rs.fogEnd - rs.fogStart, 0.001f));
  glUniform3fv(p.Uniform("uSkyTop"), 1, glm::value_ptr(glm::vec3(pass_.camera->clearColor)));
  const glm::vec3 forward = pass_.camera->transform().forward(), eye = pass_.camera->transform().position();
  glUniform4f(p.Uniform("uFogPlane"), forward.x, forward.y, forward.z, -glm::dot(forward, eye));
  glUniform1i(p.Uniform("uTex"), 0);
  glUniform1i(p.Uniform("uShadowMap"), 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
  glActiveTexture(GL_TEXTURE0);
}

std::uint32_t GlRenderer::FeaturesFor(const DrawItem& d, bool fogged) const {
  const Material& m = *d.material;
  std::uint32_t f = 0;
  if (m.mainTexture) f |= SceneShaders::kTextured;
  if (!m.unlit) {
    f |= SceneShaders::kLit;
    // Up to this a highlight is too faint to see (at most 6 % of the sun), but it would
    // still cost every pixel of the ground.
    if ((m.glossiness > kFaintestGloss || m.reflection > 0.0f) && queue_.light()) {
      f |= SceneShaders::kSpecular;
      // Concrete, kerbs, steel and most car parts have a highlight and mirror nothing.
      if (m.reflection > 0.0f) f |= SceneShaders::kReflect;
    }
    if (shadowsOn_ && d.receiveShadows && d.shadowReached) f |= SceneShaders::kShadowed;
    // Flat faces without a highlight take their light once a face: the pad, the ground, boxes.
    if (!(f & SceneShaders::kSpecular) && d.mesh->faceted()) f |= SceneShaders::kFaceted;
    // A plain one reads the white texture then: the same picture, one program fewer.
    if ((f & SceneShaders::kFaceted) && RenderSettings::Current().plainFacetsTextured) f |= SceneShaders::kTextured;
  }
  if (fogged) f |= SceneShaders::kFog;
  return f;
}

void GlRenderer::SetMaterial(ShaderProgram& p, const Material& m) {
  glBindTexture(GL_TEXTURE_2D, gpu_.TextureFor(m.mainTexture));
  glUniform4fv(p.Uniform("uColor"), 1, glm::value_ptr(m.color));
  glUniform4f(p.Uniform("uUvTransform"), m.mainTextureScale.x, m.mainTextureScale.y,
              m.mainTextureOffset.x, m.mainTextureOffset.y);
  glUniform3fv(p.Uniform("uEmission"), 1, glm::value_ptr(m.emission));
  const float gloss = glm::clamp(m.glossiness, 0.0f, 1.0f);
  glUniform1f(p.Uniform("uShininess"), 8.0f + 88.0f * gloss);
  glUniform1f(p.Uniform("uSpecular"), gloss > kFaintestGloss ? 0.6f * gloss : 0.0f);
  glUniform1f(p.Uniform("uReflect"), glm::clamp(m.reflection, 0.0f, 1.0f));
}

// ---- instanced groups ------------------------------------------------------------------

// Items arrive ordered so that those sharing material, mesh and flags sit together; each run
// is one instanced draw (in chunks of kMaxInstances).
void GlRenderer::DrawGroups(const std::vector<const DrawItem*>& items) {
  gridProgram_ = nullptr;
  ShaderProgram* bound = nullptr;
  const Material* boundMaterial = nullptr;
  for (std::size_t i = 0; i < items.size();) {
    const DrawItem& first = *items[i];
    std::size_t end = i + 1;
    while (end < items.size() && RenderQueue::SameBatch(*items[end], first)) ++end;
    ShaderProgram& p = shaders_.Get(FeaturesFor(first, Fogged(items, i, end)));
    if (&p != bound) {
      p.Use();
      if (prepared_[&p] != pass_.id) {
        SetFrameUniforms(p);
        prepared_[&p] = pass_.id;
      }
      bound = &p;
      boundMaterial = nullptr;
      ++stats_.programBinds;
    }
    if (first.material.get() != boundMaterial) {
      SetMaterial(p, *first.material);
      boundMaterial = first.material.get();
      ++stats_.materialBinds;
    }
    // Meshes wind counter-clockwise seen from outside; the camera's handedness flip shows
    // them clockwise on screen, and a mirrored placement flips them back.
    glFrontFace(first.mirrored ? GL_CCW : GL_CW);
    DrawInstances(first.mesh, items, i, end, p);
    i = end;
  }
  glBindVertexArray(0);
}

// Whether any item of the run reaches past the fog's start: nearer runs skip the fog maths
// (the picture is the same, the fog there is nil).
bool GlRenderer::Fogged(const std::vector<const DrawItem*>& items, std::size_t begin, std::size_t end) const {
  const RenderSettings& rs = RenderSettings::Current();
  if (!rs.fog) return false;
  if (!rs.fogSkippedNear) return true;
  const glm::vec3 eye = pass_.camera->transform().position();
  for (std::size_t k = begin; k < end; ++k) {
    const DrawItem& d = *items[k];
    // The farthest corner of the item's box.
    const glm::vec3 far = glm::max(glm::abs(d.worldMin - eye), glm::abs(d.worldMax - eye));
    if (glm::dot(far, far) > rs.fogStart * rs.fogStart) return true;
  }
  return false;
}

// Casters arrive sorted by the mesh they cast with and handedness; material and flags do not matter to depth.
// (The sun's view keeps the meshes' own counter-clockwise winding; a mirrored placement
// flips it.)
void GlRenderer::DrawDepth(const std::vector<const DrawItem*>& items, ShaderProgram& p) {
  gridProgram_ = nullptr;
  for (std::size_t i = 0; i < items.size();) {
    std::size_t end = i + 1;
    const std::shared_ptr<Mesh>& mesh = items[i]->caster();
    while (end < items.size() && items[end]->caster() == mesh && items[end]->mirrored == items[i]->mirrored) ++end;
    glFrontFace(items[i]->mirrored ? GL_CW : GL_CCW);
    DrawInstances(mesh, items, i, end, p);
    i = end;
  }
  glBindVertexArray(0);
}

void GlRenderer::DrawInstances(const std::shared_ptr<Mesh>& mesh, const std::vector<const DrawItem*>& items,
                               std::size_t begin, std::size_t end, ShaderProgram& p) {
  const GpuResources::MeshBuffers& mb = gpu_.MeshFor(mesh);
  gpu_.Bind(mb);
  if (&p != gridProgram_ || mb.positionScale != gridScale_ || mb.positionOffset != gridOffset_) {
    glUniform3fv(p.Uniform("uPosScale"), 1, glm::value_ptr(mb.positionScale));
    glUniform3fv(p.Uniform("uPosOffset"), 1, glm::value_ptr(mb.positionOffset));
    gridProgram_ = &p;
    gridScale_ = mb.positionScale;
    gridOffset_ = mb.positionOffset;
  }
  const int modelsUniform = p.Uniform("uModels");
  for (std::size_t chunk = begin; chunk < end; chunk += SceneShaders::kMaxInstances) {
    const std::size_t n = std::min<std::size_t>(SceneShaders::kMaxInstances, end - chunk);
    instances_.clear();
    for (std::size_t k = chunk; k < chunk + n; ++k) instances_.push_back(items[k]->model);
    glUniformMatrix4fv(modelsUniform, static_cast<GLsizei>(n), GL_FALSE, glm::value_ptr(instances_.front()));
    glDrawElementsInstanced(GL_TRIANGLES, mb.indexCount, mb.indexType, nullptr, static_cast<GLsizei>(n));
    ++stats_.drawCalls;
  }
}

}  // namespace parkade
