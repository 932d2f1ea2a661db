#pragma once
// MenuUi: the few things the menu does to its scene objects, over and over: show or hide one,
// switch a button component on or off, make a button inert, write a label. Every reference
// may be empty (a page the scene does not have); the call then does nothing.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Text;

class MenuUi {
 public:
  static void Show(const Ref<GameObject>& object) { SetActive(object, true); }
  static void Hide(const Ref<GameObject>& object) { SetActive(object, false); }
  static void SetActive(const Ref<GameObject>& object, bool active);
  static bool IsShown(const Ref<GameObject>& object);

  // The Button component of the object: enabled or not (a disabled button takes no press).
  static void EnableButton(const Ref<GameObject>& object, bool enabled);
  // Enabled and interactable together, or neither: the garage buttons while a pop-up is open.
  static void SetButtonLive(const Ref<GameObject>& object, bool live);
  // The Animator of the object switched on or off.
  static void EnableAnimator(const Ref<GameObject>& object, bool enabled);

  static void SetText(Text* label, const std::string& text);
  // The label on the object itself or, failing that, on its first child.
  static Text* LabelOf(const Ref<GameObject>& object);
  // The label of the child at `index`, or nullptr.
  static Text* ChildLabel(const Ref<GameObject>& object, int index);
  // The child at `index` (by position) or named `name`, shown or hidden.
  static void SetChildActive(const Ref<GameObject>& object, int index, bool active);
  static void SetChildActive(const Ref<GameObject>& object, const char* name, bool active);
};

}  // namespace parkade
