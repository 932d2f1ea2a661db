/*
 * Copies the tapped button's lock-outs at creation, so they can be set again later without that
 * button; with no rules found, the list stays as it was.
 */
#include "custom/PatchHandler.h"

#include "custom/HideButtons.h"
#include "platform/ui/EventSystem.h"

namespace parkade {

void PatchHandler::Awake() {
  GameObject* asked = EventSystem::currentSelectedGameObject();
  auto* rules = asked ? asked->GetComponent<HideButtons>() : nullptr;
  if (!rules) return;
  buttons.insert(buttons.end(), rules->button_OFF.begin(), rules->button_OFF.end());
}

void PatchHandler::Call_fun() {
  for (const Ref<GameObject>& b : buttons) HideButtons::SetClickable(b.get(), false);
}

}  // namespace parkade
