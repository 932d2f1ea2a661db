#pragma once
// Canvas: the root of a screen-space UI tree. Its children are laid out on a canvas of
// `referenceResolution` units scaled to the window:
//
//   scale = 2 ^ lerp(log2(windowW / refW), log2(windowH / refH), matchWidthOrHeight)
//
// With the default match of 0.5 a 16:9 window of any size shows exactly the 1920x1080
// reference (1280x720: scale 2/3); a wider phone screen keeps the height close and gains a
// little width, a narrower one the other way round, so corner-anchored HUD controls stay at
// their corners and keep a usable size.
//
// Canvases draw in ascending `sortOrder` (higher is on top and is hit first); equal orders
// draw in hierarchy order. A canvas below another canvas is laid out as part of the outer one.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class Canvas : public Behaviour {
  PARKADE_COMPONENT(Canvas)
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  float matchWidthOrHeight = 0.5f;  // 0: match width, 1: match height
  int sortOrder = 0;
  // Laid out in the window minus the strips kept clear for a banner (UiSystem::SetKeptClear),
  // so nothing of it sits under the banner; the ad overlay's own canvas is the exception.
  bool keepsClearOfBanner = true;

  float ScaleFactor(glm::ivec2 window) const;
  // The canvas in canvas units: the window, less the strips it keeps clear, over the scale
  // (which is always that of the whole window).
  glm::vec2 CanvasSize(glm::ivec2 window) const;
  // Window pixels kept clear above the canvas (its top edge sits that far down).
  float windowTop() const;
  // For the current window (Input::screenSize()).
  float scaleFactor() const;
  glm::vec2 size() const;
  // True when no enabled canvas is above this one.
  bool isRootCanvas() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace parkade
