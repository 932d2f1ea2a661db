/*
 * Maps a pointer position along the track to a value, and the value back to anchors for the fill
 * and handle. Pressing and dragging both go through SetFromPointer and end in set_value, which
 * fires onValueChanged only if the clamped value differs.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

float Slider::Clamp(float v) const {
  // The limits may be given in either order, but std::clamp needs the lower one first.
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

void Slider::set_value(float v) {
  const float before = value();
  SetValueWithoutNotify(v);
  if (value() != before) {
    const Args args{Value(value())};
    FireAll(onValueChanged, &args);
  }
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Clamp(v);
  UpdateVisuals();
}

float Slider::normalizedValue() const {
  // An empty range would divide by zero. A falling range works: from 10 to 0, value 7.5 gives -2.5
  // / -10 = 0.25.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::set_normalizedValue(float t) { set_value(minValue + (maxValue - minValue) * t); }

void Slider::OnPointerDown(const UiPointer& p) {
  Selectable::OnPointerDown(p);
  if (IsInteractable()) SetFromPointer(p.position);
}

void Slider::OnDrag(const UiPointer& p) {
  if (IsInteractable()) SetFromPointer(p.position);
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Slider::SetFromPointer(glm::vec2 window) {
  // The track is the handle's (or the fill's) parent, else the slider itself.
  RectTransform* area = nullptr;
  for (RectTransform* part : {handleRect.get(), fillRect.get()})
    if (part && part->gameObject().parent())
      if ((area = part->gameObject().parent()->GetComponent<RectTransform>())) break;
  if (!area) area = rectTransform();
  glm::vec2 local;
  if (!area || !area->WindowToLocal(window, local)) return;
  const UiRect r = area->rect();
  const int axis = horizontal() ? 0 : 1;
  const float length = r.max[axis] - r.min[axis];
  if (length <= 0) return;
  // A pointer dragged past either end holds the value at that end.
  const float t = std::clamp((local[axis] - r.min[axis]) / length, 0.0f, 1.0f);
  set_normalizedValue(reversed() ? 1.0f - t : t);
}

void Slider::UpdateVisuals() {
  const int axis = horizontal() ? 0 : 1;
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = glm::vec2(0.0f);
    fill->anchorMax = glm::vec2(1.0f);
    // The fill grows from the start end: at t = 0.3 it spans 0..0.3, or 0.7..1 when reversed.
    if (reversed())
      fill->anchorMin[axis] = 1.0f - t;
    else
      fill->anchorMax[axis] = t;
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->anchorMin = glm::vec2(0.0f);
    handle->anchorMax = glm::vec2(1.0f);
    // Equal anchors add no length along this axis, so the handle's sizeDelta alone sets it there.
    handle->anchorMin[axis] = handle->anchorMax[axis] = reversed() ? 1.0f - t : t;
  }
}

}  // namespace parkade
