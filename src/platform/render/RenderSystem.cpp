/*
 * Sends each frame to the GL renderer or, when headless or when GL failed to start, to the null
 * one. The constructor keeps a start failure as text instead of throwing, and EnsureGl throws it
 * once a screenshot is asked for. Headless, EnsureGl opens a hidden window instead; headless_
 * stays set after that, so Render and renderer() keep to the null renderer even though gl_ now
 * exists.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/GlApi.h"

#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/PngWriter.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/GameObject.h"

namespace parkade {

RenderSystem::RenderSystem(std::shared_ptr<Window> window)
    : headless_(window == nullptr), window_(std::move(window)), null_(std::make_unique<NullRenderer>()) {
  if (headless_) return;
  try {
    gl_ = std::make_unique<GlRenderer>(window_);
  } catch (const std::exception& e) {
    error_ = e.what();
  }
}

// Defined here because the header only declares the renderers, and unique_ptr needs the whole type
// to delete them.
RenderSystem::~RenderSystem() = default;

void RenderSystem::Render() {
  if (headless_ || !gl_) {
    null_->Render(Input::screenSize(), 0);
    return;
  }
  gl_->Render(window_->drawableSize(), 0);
  window_->Swap();
}

void RenderSystem::Upload(GameObject& root) {
  if (!gl_) return;
  window_->MakeCurrent();
  GpuResources& gpu = gl_->gpu();
  const std::vector<MeshRenderer*> renderers = root.GetComponentsInChildren<MeshRenderer>(true);
  // Most of the city's chunks are drawn in plain colours: their copies need no texture
  // coordinates. (A draw-only mesh is drawn by the renderers under its root alone.)
  std::unordered_set<const Mesh*> textured;
  // This pass must finish before any copy is made: a mesh shared by several renderers keeps its
  // texture coordinates if just one of them draws it with a texture.
  for (MeshRenderer* r : renderers)
    if (r->mesh && r->mesh->drawOnly && r->material && r->material->mainTexture) textured.insert(r->mesh.get());
  for (MeshRenderer* r : renderers)
    if (r->mesh && r->mesh->drawOnly) gpu.MeshFor(r->mesh, textured.count(r->mesh.get()) > 0);
  gpu.ReturnFreedHeap();
}

const Renderer& RenderSystem::renderer() const {
  if (!headless_ && gl_) return *gl_;
  return *null_;
}

GlRenderer& RenderSystem::EnsureGl() {
  if (gl_) return *gl_;
  if (!headless_) throw std::runtime_error("no renderer: " + error_);
  WindowOptions wo;
  wo.hidden = true;
  wo.vsync = false;
  // The size hardly matters: the window only carries the context, and pictures go into a
  // RenderTarget of their own size.
  wo.width = 64;
  wo.height = 64;
  std::string why;
  window_ = Window::Open(wo, &why);
  if (!window_) throw std::runtime_error("screenshots need a display: " + why);
  gl_ = std::make_unique<GlRenderer>(window_);
  return *gl_;
}

void RenderSystem::Screenshot(const std::string& path, glm::ivec2 size) {
  GlRenderer& gl = EnsureGl();
  // One side of zero or less replaces both, so {800, 0} takes the whole default size.
  if (size.x <= 0 || size.y <= 0) size = headless_ ? Input::screenSize() : window_->drawableSize();
  RenderTarget target(size);
  if (headless_)
    for (Camera* cam : Camera::drawOrder())
      if (cam->prepare) cam->prepare();
  UiDrawList::Frame().Refresh();
  gl.Render(size, target.framebuffer());
  const auto pixels = target.ReadPixels();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  std::string why;
  if (!PngWriter::Write(path, size.x, size.y, pixels, &why)) throw std::runtime_error(why);
}

}  // namespace parkade
