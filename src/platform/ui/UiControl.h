#pragma once
// UiControl: the base of the components that take pointer events (Button, Slider, Scrollbar,
// ScrollRect, PointerEvents). The event system finds, from the graphic under the pointer
// upward, the first object with an active and enabled control that takes presses (or drags)
// and sends the event to every such control on that object.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Operations.h"

namespace parkade {

class RectTransform;

struct UiPointer {
  glm::vec2 position{0.0f};       // window pixels
  glm::vec2 delta{0.0f};          // since the previous event of this press
  glm::vec2 pressPosition{0.0f};  // where the press began
};

// One named list of a control's bindings ("" for a button's click, "down", "up"...).
struct UiBindingList {
  std::string label;
  const std::vector<Binding>* bindings;
};

class UiControl : public Behaviour {
 public:
  virtual bool TakesPress() const { return false; }
  virtual bool TakesDrag() const { return false; }
  // False: a drag starts with the press (sliders); true: after the pointer moved a little.
  virtual bool UsesDragThreshold() const { return true; }
  virtual bool TakesScroll() const { return false; }
  // Whether a press does anything now (active, enabled and, for selectables, interactable).
  virtual bool IsInteractable() const { return isActiveAndEnabled(); }

  virtual void OnPointerDown(const UiPointer&) {}
  virtual void OnPointerUp(const UiPointer&) {}
  virtual void OnPointerClick(const UiPointer&) {}
  virtual void OnBeginDrag(const UiPointer&) {}
  virtual void OnDrag(const UiPointer&) {}
  virtual void OnEndDrag(const UiPointer&) {}
  virtual void OnScroll(glm::vec2 /*delta*/) {}

  // The operations this control calls, for the script driver's listing and @ targets.
  virtual std::vector<UiBindingList> BindingLists() const = 0;

  RectTransform* rectTransform() const;
};

// Fires each binding of a list (a copy: a handler may change the list).
void FireAll(const std::vector<Binding>& bindings, const Args* extra = nullptr);

}  // namespace parkade
