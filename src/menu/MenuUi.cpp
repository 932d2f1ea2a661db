/*
 * Null-tolerant helpers for scene objects. Each one resolves its reference, then looks up the
 * component or child it needs, and stops quietly at the first thing that is absent. The label
 * finders can return nullptr and SetText accepts it, so a caller can pass the result of one
 * straight to the other.
 */
#include "menu/MenuUi.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace parkade {

void MenuUi::SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

// Reads the object's own flag, so an object that is switched on under a hidden parent still counts
// as shown.
bool MenuUi::IsShown(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  return o && o->activeSelf();
}

void MenuUi::EnableButton(const Ref<GameObject>& object, bool enabled) {
  if (GameObject* o = object.get())
    if (auto* b = o->GetComponent<Button>()) b->set_enabled(enabled);
}

void MenuUi::SetButtonLive(const Ref<GameObject>& object, bool live) {
  if (GameObject* o = object.get())
    if (auto* b = o->GetComponent<Button>()) {
      // Both flags change together, so a button never stays enabled but inert, or the reverse,
      // after this call.
      b->set_enabled(live);
      b->interactable = live;
    }
}

void MenuUi::EnableAnimator(const Ref<GameObject>& object, bool enabled) {
  if (GameObject* o = object.get())
    if (auto* a = o->GetComponent<Animator>()) a->set_enabled(enabled);
}

void MenuUi::SetText(Text* label, const std::string& text) {
  if (label) label->text = text;
}

Text* MenuUi::LabelOf(const Ref<GameObject>& object) {
  GameObject* o = object.get();
  if (!o) return nullptr;
  if (auto* t = o->GetComponent<Text>()) return t;
  // The fallback looks at the first child itself and no deeper; a label further down gives
  // nullptr.
  return ChildLabel(object, 0);
}

Text* MenuUi::ChildLabel(const Ref<GameObject>& object, int index) {
  GameObject* o = object.get();
  if (!o) return nullptr;
  Transform* child = o->transform().GetChild(index);
  return child ? child->gameObject().GetComponent<Text>() : nullptr;
}

void MenuUi::SetChildActive(const Ref<GameObject>& object, int index, bool active) {
  if (GameObject* o = object.get())
    if (Transform* child = o->transform().GetChild(index)) child->gameObject().SetActive(active);
}

void MenuUi::SetChildActive(const Ref<GameObject>& object, const char* name, bool active) {
  if (GameObject* o = object.get())
    if (Transform* child = o->transform().Find(name)) child->gameObject().SetActive(active);
}

}  // namespace parkade
