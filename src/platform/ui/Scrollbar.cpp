/*
 * Turns a pointer position into a fraction of the track, then into a value that allows for the
 * handle's own length. A press records grab_ and runs the drag code at once, so both share one
 * formula. The handle is placed purely by its anchors, refreshed every LateUpdate because size and
 * direction are plain fields.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace parkade {

float Scrollbar::Quantise(float v) const {
  v = std::clamp(v, 0.0f, 1.0f);
  if (numberOfSteps > 1) {
    // Five steps give four intervals: 0.3 becomes round(1.2) / 4 = 0.25.
    const float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::set_value(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after quantising, so a drag within one step fires nothing.
  if (value_ != before) {
    const Args args{Value(value_)};
    FireAll(onValueChanged, &args);
  }
}

void Scrollbar::SetValueWithoutNotify(float v) {
  value_ = Quantise(v);
  UpdateVisuals();
}

RectTransform* Scrollbar::Track() const {
  if (RectTransform* h = handleRect.get(); h && h->gameObject().parent())
    if (auto* rt = h->gameObject().parent()->GetComponent<RectTransform>()) return rt;
  return rectTransform();
}

bool Scrollbar::PointerAlong(glm::vec2 window, float& t) const {
  RectTransform* track = Track();
  glm::vec2 local;
  if (!track || !track->WindowToLocal(window, local)) return false;
  const UiRect r = track->rect();
  const int axis = horizontal() ? 0 : 1;
  const float length = r.max[axis] - r.min[axis];
  if (length <= 0) return false;
  // Not clamped: a pointer beyond the ends gives less than 0 or more than 1.
  t = (local[axis] - r.min[axis]) / length;
  if (reversed()) t = 1.0f - t;
  return true;
}

void Scrollbar::OnPointerDown(const UiPointer& p) {
  Selectable::OnPointerDown(p);
  float t = 0;
  if (!IsInteractable() || !PointerAlong(p.position, t)) return;
  const float s = std::clamp(size, 0.0f, 1.0f);
  const float start = value_ * (1.0f - s);
  // With value 0.5 and size 0.2 the handle covers 0.4..0.6; a press at 0.45 stores -0.05, and
  // OnDrag then returns 0.5, so the handle does not jump.
  grab_ = t >= start && t <= start + s ? t - (start + s * 0.5f) : 0.0f;
  OnDrag(p);
}

void Scrollbar::OnDrag(const UiPointer& p) {
  float t = 0;
  if (!IsInteractable() || !PointerAlong(p.position, t)) return;
  const float s = std::clamp(size, 0.0f, 1.0f);
  // A full-length handle has no travel, and the division below would be by zero.
  if (s >= 1.0f) return;
  set_value((t - grab_ - s * 0.5f) / (1.0f - s));
}

void Scrollbar::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  const int axis = horizontal() ? 0 : 1;
  const float s = std::clamp(size, 0.0f, 1.0f);
  float lo = value_ * (1.0f - s), hi = lo + s;
  if (reversed()) std::tie(lo, hi) = std::pair(1.0f - hi, 1.0f - lo);
  handle->anchorMin = glm::vec2(0.0f);
  handle->anchorMax = glm::vec2(1.0f);
  handle->anchorMin[axis] = lo;
  handle->anchorMax[axis] = hi;
}

}  // namespace parkade
