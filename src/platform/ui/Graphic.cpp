/*
 * Lets animations write a graphic's colour by property name, whole or alpha only; an unknown name
 * returns false and leaves the colour as it was.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::SetAnimatedColor(std::string_view property, const glm::vec4& value) {
  if (property != "color") return false;
  color = value;
  return true;
}

bool Graphic::SetAnimatedFloat(std::string_view property, float value) {
  if (property != "alpha" && property != "color.a") return false;
  color.a = value;
  return true;
}

}  // namespace parkade
