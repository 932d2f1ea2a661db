#pragma once
// Selectable: a control the player can press and that becomes the event system's selected
// object when pressed (Button, Slider, Scrollbar). It tints its target graphic:
//
//   | state                               | tint          |
//   |-------------------------------------|---------------|
//   | not interactable                    | disabledColor |
//   | held down by the pointer            | pressedColor  |
//   | otherwise                           | normalColor   |
//
// A selectable that is not interactable still takes the press (so nothing beneath it does)
// but does nothing with it and is not selected.
#include <array>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"
#include "platform/ui/FocusMove.h"
#include "platform/ui/UiControl.h"

namespace parkade {

class GameObject;
class Graphic;

class Selectable : public UiControl {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;  // empty: the graphic on this object
  glm::vec4 normalColor{1.0f};
  glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  // Where the keyboard's focus starts on a page: the shown control with the highest value
  // (a page's main button, the current level's tile); 0 for the rest (see UiFocus).
  int focusPriority = 0;
  // Where the focus goes from here when no control lies that way (by FocusMove), if a tap
  // could press it then: a button whose neighbour stands far off the line. Empty: it stays.
  Ref<GameObject>& focusOtherwise(FocusMove way) { return focusOtherwise_[static_cast<std::size_t>(way)]; }

  bool TakesPress() const override { return true; }
  bool IsInteractable() const override { return interactable && isActiveAndEnabled(); }
  bool isPressed() const { return held_; }

  void OnPointerDown(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnEnable() override;
  void LateUpdate() override;

  Graphic* graphic() const;
  // Puts the tint of the current state on the target graphic (also done every frame).
  void ApplyTint();

 private:
  bool held_ = false;
  std::array<Ref<GameObject>, 4> focusOtherwise_;
};

}  // namespace parkade
