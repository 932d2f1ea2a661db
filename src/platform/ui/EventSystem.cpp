/*
 * Static front for whichever UiSystem is found at each call. Without one, the queries answer null
 * or false and setting a selection does nothing, so callers need no check of their own.
 */
#include "platform/ui/EventSystem.h"

#include "platform/device/Input.h"
#include "platform/ui/UiSystem.h"

namespace parkade {

GameObject* EventSystem::currentSelectedGameObject() {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->pointer().selected() : nullptr;
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
  if (UiSystem* ui = UiSystem::Find()) ui->pointer().SetSelected(object);
}

GameObject* EventSystem::RaycastAt(glm::vec2 window) {
  UiSystem* ui = UiSystem::Find();
  return ui ? ui->LayoutNow().Raycast(window) : nullptr;
}

bool EventSystem::IsPointerOverUi() { return RaycastAt(Input::pointerPosition()) != nullptr; }

}  // namespace parkade
