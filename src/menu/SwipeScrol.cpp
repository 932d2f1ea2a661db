/*
 * Update works in a fixed order: note the bar's value while held, rebuild the stops, ease the bar,
 * then scale the children. The target is chosen from the noted value and not the bar's moving one,
 * so it stays put while the bar eases.
 */
#include "menu/SwipeScrol.h"

#include <glm/glm.hpp>

#include "platform/device/Input.h"
#include "platform/ui/Scrollbar.h"

namespace parkade {

void SwipeScrol::Update() {
  const int count = transform().childCount();
  Scrollbar* bar = Scorlbar_ ? Scorlbar_->GetComponent<Scrollbar>() : nullptr;
  if (Input::pointerHeld() && bar) Scrol_pos = bar->value();
  // One child would make the step below divide by zero.
  if (count < 2) {
    pos.assign(count, 0.0f);
    return;
  }
  // Five children give a step of 0.25 and a half of 0.125, so stop 2 at 0.5 owns 0.375 to 0.625.
  const float step = 1.0f / static_cast<float>(count - 1);
  const float half = step / 2.0f;
  pos.resize(count);
  for (int i = 0; i < count; ++i) pos[i] = step * static_cast<float>(i);

  if (!Input::pointerHeld() && bar)
    for (int i = 0; i < count; ++i)
      if (InBand(i, half)) bar->set_value(glm::mix(bar->value(), pos[i], kEase));

  for (int i = 0; i < count; ++i) {
    if (!InBand(i, half)) continue;
    for (int j = 0; j < count; ++j) ScaleToward(j, j == i ? 1.0f : kSmallScale);
  }
}

// Both ends are exclusive, so neighbouring bands do not share a border.
bool SwipeScrol::InBand(int i, float half) const { return Scrol_pos < pos[i] + half && Scrol_pos > pos[i] - half; }

void SwipeScrol::ScaleToward(int child, float size) {
  Transform* t = transform().GetChild(child);
  if (!t) return;
  const glm::vec3 s = t->localScale();
  t->set_localScale({glm::mix(s.x, size, kEase), glm::mix(s.y, size, kEase), 0.0f});
}

}  // namespace parkade
