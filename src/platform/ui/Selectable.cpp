/*
 * Tracks whether a press is held and turns that, with the interactable state, into the graphic's
 * tint each LateUpdate.
 */
#include "platform/ui/Selectable.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace parkade {

void Selectable::OnPointerDown(const UiPointer&) { held_ = IsInteractable(); }

void Selectable::OnPointerUp(const UiPointer&) { held_ = false; }

// Clears a hold left over from before the object was disabled.
void Selectable::OnEnable() { held_ = false; }

void Selectable::LateUpdate() { ApplyTint(); }

Graphic* Selectable::graphic() const {
  if (Graphic* g = targetGraphic.get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::ApplyTint() {
  Graphic* g = graphic();
  if (!g) return;
  g->stateTint = !IsInteractable() ? disabledColor : held_ ? pressedColor : normalColor;
}

}  // namespace parkade
