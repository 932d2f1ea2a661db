#pragma once
// Camera: a view into the 3D scene. Enabled cameras draw in order of `depth` (lowest first);
// the main camera is the enabled one tagged "MainCamera" (else the first enabled one).
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class Camera : public Behaviour {
  PARKADE_COMPONENT(Camera)
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClip = 0.1f;
  float farClip = 600.0f;
  float depth = 0.0f;
  glm::vec4 clearColor{0.66f, 0.78f, 0.86f, 1.0f};
  bool clearDepthOnly = false;  // overlay cameras keep what was drawn before
  // Clear to the sky: clearColor overhead fading to the horizon colour (RenderSettings);
  // false clears to plain clearColor.
  bool skyGradient = true;
  glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};  // normalised x, y, w, h
  // What a windowed frame keeps up to date for this camera's view (which parts of the world
  // show) and a headless one leaves undone, as nobody sees it: called before a headless picture.
  std::function<void()> prepare;

  static Camera* main();
  // Enabled cameras on active objects of the loaded scenes: in scene order, and sorted by depth
  // (lowest first, ties in scene order) as they draw.
  static std::vector<Camera*> enabledCameras();
  static std::vector<Camera*> drawOrder();
  // The same into `out`, reusing its storage.
  static void drawOrder(std::vector<Camera*>& out);
  // The draw order less the cameras a later one paints over entirely (a full-screen camera
  // that clears colour): what the renderer draws, so a view shown over another costs one view.
  static void visibleDrawOrder(std::vector<Camera*>& out);
  glm::mat4 ViewMatrix() const;
  glm::mat4 ProjectionMatrix(float aspect) const;

  Camera() = default;
  Camera(const Camera&) = default;
  ~Camera() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace parkade
