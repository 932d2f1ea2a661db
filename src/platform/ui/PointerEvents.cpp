/*
 * Down and up set held_ before notifying anyone; the single stored handler runs last, from a local
 * copy.
 */
#include "platform/ui/PointerEvents.h"

namespace parkade {

void PointerEvents::OnPointerDown(const UiPointer& p) {
  held_ = true;
  FireAll(onPointerDown);
  if (down_.value) {
    const Handler fn = down_.value;
    fn(p);
  }
}

void PointerEvents::OnPointerUp(const UiPointer& p) {
  held_ = false;
  FireAll(onPointerUp);
  if (up_.value) {
    const Handler fn = up_.value;
    fn(p);
  }
}

void PointerEvents::OnDrag(const UiPointer& p) {
  if (drag_.value) {
    const Handler fn = drag_.value;
    fn(p);
  }
}

// A disabled control is sent no up event, so held_ is cleared here.
void PointerEvents::OnDisable() { held_ = false; }

}  // namespace parkade
