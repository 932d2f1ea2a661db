#pragma once
// Graphic: the base of everything the UI draws (Image, Text). It has a colour and says
// whether it takes pointer presses.
//
// Hit rules: a graphic takes presses over its rectangle when `raycastTarget` is on and it is
// active and enabled. Its colour does not matter: a fully transparent image with
// raycastTarget on is an invisible touch area (it is not drawn, but it is hit).
#include <string_view>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

class RectTransform;
class UiBatcher;

class Graphic : public Behaviour {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;
  // Multiplied into the colour when drawn: the tint a control gives the graphic it shows
  // (pressed, disabled). The control owns it; game code sets `color`.
  glm::vec4 stateTint{1.0f};

  glm::vec4 drawColor() const { return color * stateTint; }
  RectTransform* rectTransform() const;

  // Appends this graphic's triangles, in window pixels, for a widget placed at `where`.
  virtual void Draw(UiBatcher& out, const UiGeometry& where) = 0;

  // Animations drive "color" and "alpha".
  bool SetAnimatedColor(std::string_view property, const glm::vec4& value) override;
  bool SetAnimatedFloat(std::string_view property, float value) override;
};

}  // namespace parkade
