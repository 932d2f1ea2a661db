/*
 * Computes each frame the scale at which the widget fits its parent, and applies it when it has
 * changed.
 */
#include "menu/FitInParent.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

float FitInParent::ScaleFor(glm::vec2 size, glm::vec2 parent) const {
  float s = 1.0f;
  // With a parent 1000 wide, widthShare 0.5 and keepSides 20, the room is 460; a widget 920 wide
  // gets scale 0.5.
  const glm::vec2 room{parent.x * widthShare - 2.0f * keepSides, parent.y - keepAbove - keepBelow};
  // A zero size is skipped, avoiding a division by zero.
  if (size.x > 0.0f) s = std::min(s, room.x / size.x);
  if (size.y > 0.0f) s = std::min(s, room.y / size.y);
  return std::max(s, 0.1f);  // a sliver of a window still shows something to press
}

void FitInParent::Update() {
  GameObject* parent = gameObject().parent();
  auto* rt = GetComponent<RectTransform>();
  auto* prt = parent ? parent->GetComponent<RectTransform>() : nullptr;
  if (!rt || !prt) return;
  const float s = ScaleFor(rt->rect().size(), prt->rect().size());
  if (transform().localScale() != glm::vec3(s, s, 1.0f)) transform().set_localScale({s, s, 1.0f});
}

}  // namespace parkade
