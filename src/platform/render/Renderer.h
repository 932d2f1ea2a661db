#pragma once
// Renderer: draws the loaded scenes through every enabled camera (lowest depth first), then
// the UI's draw list. The GL renderer does the drawing; the null renderer, used headless,
// draws nothing.
#include <glm/glm.hpp>

namespace parkade {

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int itemsDrawn = 0;   // mesh renderers drawn, summed over cameras
  int itemsCulled = 0;  // mesh renderers outside a camera's view, summed over cameras
  int shadowCasters = 0;
  int programBinds = 0;   // shader programs switched to in the colour passes
  int materialBinds = 0;  // materials switched to in the colour passes
  int particles = 0;
  int uiDrawCalls = 0;
  float renderScale = 1.0f;  // of the window's resolution the 3D scene was drawn at
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws one frame into the framebuffer `target` (0: the window) of `size` pixels.
  virtual void Render(glm::ivec2 size, unsigned target) = 0;
  virtual const RenderStats& stats() const = 0;
};

}  // namespace parkade
