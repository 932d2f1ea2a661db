#pragma once
// PointerDispatch: turns one pointer (the primary one, or a further finger) into UI events,
// once per frame, at the start of the frame (UiSystem::BeginFrame, right after the device has
// read its input), so a press is handled before the game's Update of the same frame.
//
// The press object is the first object from the graphic under the pointer upward that has an
// active, enabled control taking presses; the drag object likewise for drags. Events go to
// every such control on that object.
//
//   | pointer                    | effect                                                         |
//   |----------------------------|----------------------------------------------------------------|
//   | goes down                  | press object gets down; it becomes the selected object when it |
//   |                            | has an interactable selectable, else the selection is cleared; |
//   |                            | a drag object without a threshold begins its drag              |
//   | moves while down           | a drag object with a threshold begins its drag after 10 px; if |
//   |                            | that is not the press object, the press object gets up and     |
//   |                            | loses the click; a dragging object gets the move               |
//   | goes up                    | press object gets up, and a click when the pointer is still    |
//   |                            | over it; the drag ends                                         |
//   | wheel                      | the scroll view under the pointer scrolls                      |
//
// The selection persists after the release and until the next press (or SetSelected).
// A press and a release within one frame make a whole click.
#include <functional>

#include <glm/glm.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class UiLayout;
struct UiPointer;

class PointerDispatch {
 public:
  static constexpr float kDragThreshold = 10.0f;  // window pixels

  int source = 0;  // which of Input's pointers it follows; only pointer 0 scrolls

  // Reads this frame's pointer from Input and dispatches it; `layoutNow` lays the UI out
  // afresh (a handler run by one event may have changed what the next one hits).
  void Process(const std::function<const UiLayout&()>& layoutNow);

  void Press(const UiLayout& layout, glm::vec2 at);
  void Move(glm::vec2 at);
  void Release(const UiLayout& layout, glm::vec2 at);
  void Scroll(const UiLayout& layout, glm::vec2 at, glm::vec2 delta);

  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* g) { selected_ = g; }
  GameObject* pressObject() const { return press_.get(); }
  GameObject* dragObject() const { return drag_.get(); }
  bool dragging() const { return dragging_; }
  // Forgets the press in progress (no up is sent): the pointer's objects are going away.
  void Cancel();

  // The object from `hit` upward with an active, enabled control that takes presses (drags).
  static GameObject* PressTarget(GameObject* hit);
  static GameObject* DragTarget(GameObject* hit);

 private:
  UiPointer Event(glm::vec2 at) const;
  void BeginDrag(glm::vec2 at);

  Ref<GameObject> selected_;
  Ref<GameObject> press_;
  Ref<GameObject> drag_;
  bool dragging_ = false;
  bool wasHeld_ = false;
  glm::vec2 pressAt_{0.0f};
  glm::vec2 last_{0.0f};
};

}  // namespace parkade
