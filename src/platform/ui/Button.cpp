/*
 * Turns a pointer click into the button's bound operations and then its C++ listeners.
 */
#include "platform/ui/Button.h"

namespace parkade {

void Button::Click() {
  if (!IsInteractable()) return;
  FireAll(onClick);
  // Iterates over a copy, so a listener may add another without invalidating the loop; the new one
  // first runs on the next click.
  const auto listeners = listeners_.value;
  for (const auto& fn : listeners) fn();
}

void Button::OnPointerClick(const UiPointer&) { Click(); }

}  // namespace parkade
