#pragma once
// RenderSystem: the renderer's part of the frame. Windowed sessions draw each frame into the
// window and present it (vsync paces the loop); headless sessions use the null renderer.
//
// Screenshots draw the current frame off-screen and save it as PNG. A headless session has
// no GL context, so its first screenshot opens a hidden window for one — that needs a display
// (DISPLAY set, e.g. under xvfb-run); without one the screenshot fails and says so.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Renderer.h"
#include "platform/scene/EngineSystem.h"

namespace parkade {

class GameObject;
class GlRenderer;
class NullRenderer;
class Window;

class RenderSystem : public EngineSystem {
 public:
  // `window` null: headless.
  explicit RenderSystem(std::shared_ptr<Window> window);
  ~RenderSystem() override;

  void Render() override;

  // Throws std::runtime_error saying why when the picture cannot be taken or written.
  // `size` {0, 0}: the window's size, or headless the UI's screen size.
  void Screenshot(const std::string& path, glm::ivec2 size = {0, 0});

  // Makes the GL copies of the draw-only meshes under `root` now (each frees its lists as it
  // goes), before any of them shows: a city's hidden chunks then never hold their build-time
  // copy beside the driver's GL copies of the rest. The copies of meshes no renderer under
  // `root` draws with a texture leave their texture coordinates out. Nothing without a GL
  // context.
  void Upload(GameObject& root);

  const Renderer& renderer() const;
  GlRenderer* gl() { return gl_.get(); }  // null until there is a GL context
  bool headless() const { return headless_; }
  // Why the window's renderer could not start ("" when it did, or headless).
  const std::string& error() const { return error_; }

 private:
  GlRenderer& EnsureGl();

  bool headless_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<GlRenderer> gl_;
  std::unique_ptr<NullRenderer> null_;
  std::string error_;
};

}  // namespace parkade
