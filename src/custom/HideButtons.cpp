/*
 * Turns taps and switch-offs of a piece button into clickable flags on other buttons, and tells
 * the manager which button was tapped so that Remove_fun can switch it off later.
 */
#include "custom/HideButtons.h"

#include "custom/CustomManger.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace parkade {

void HideButtons::SetClickable(GameObject* g, bool on) {
  if (auto* b = g ? g->GetComponent<Button>() : nullptr) b->interactable = on;
}

void HideButtons::Awake() {
  if (GameObject::FindGameObjectsWithTag("HideButtons").size() > 1) Destroy(&gameObject());
  Instance = this;
}

void HideButtons::OnClicked_fun() {
  if (CustomManger* m = CustomManger::Instance.get()) m->selectedButton = EventSystem::currentSelectedGameObject();
  // Unlocking runs first, so a button in both lists ends locked.
  for (const Ref<GameObject>& b : button_ON) SetClickable(b.get(), true);
  for (const Ref<GameObject>& b : button_OFF) SetClickable(b.get(), false);
}

void HideButtons::OnDisable() {
  for (const Ref<GameObject>& b : button_OFF) SetClickable(b.get(), true);
}

}  // namespace parkade
