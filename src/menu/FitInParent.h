#pragma once
// FitInParent: shrinks a widget (never grows it) so that it stays inside its parent's rectangle
// less the strips kept free around it. The menu's level grids keep above the mode page's
// bottom row when a banner takes a strip of a wide window, and the row of mode cards stays
// inside a narrow (4:3) window. The widget scales about its pivot, so a grid pinned by its
// top keeps its top where it is.
#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"

namespace parkade {

class FitInParent : public Behaviour {
  PARKADE_COMPONENT(FitInParent)
 public:
  float keepAbove = 0.0f;  // canvas units of the parent kept free above the widget
  float keepBelow = 0.0f;  // ... below it
  float keepSides = 0.0f;  // ... on each side
  // The part of the parent's width the widget may take (a bar beside a centred button takes
  // at most the half of the parent left of the button).
  float widthShare = 1.0f;

  void Update() override;
  // The scale (at most 1) at which a widget of `size` fits a parent of `parent` with the strips
  // kept free.
  float ScaleFor(glm::vec2 size, glm::vec2 parent) const;
};

}  // namespace parkade
