/*
 * Turns one pointer's state into calls on UI controls. Process compares this frame's held state
 * with the last one and runs Release, Press or Move, then Scroll. Press searches upward from the
 * hit object for a press target and a drag target and keeps both as Refs; Move and Release send to
 * those, whatever the pointer is over by then. Both update last_ only after sending, because Event
 * measures the delta from it.
 */
#include "platform/ui/PointerDispatch.h"

#include <vector>

#include "platform/device/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiLayout.h"

namespace parkade {

namespace {

// Empty for a null or inactive object, so callers pass targets on without checking them.
std::vector<UiControl*> LiveControls(GameObject* g) {
  std::vector<UiControl*> out;
  if (!g || !g->activeInHierarchy()) return out;
  for (UiControl* c : g->GetComponents<UiControl>())
    if (c->enabled()) out.push_back(c);
  return out;
}

template <class Wants>
GameObject* FindUp(GameObject* hit, Wants wants) {
  for (GameObject* g = hit; g; g = g->parent())
    for (UiControl* c : LiveControls(g))
      if (wants(*c)) return g;
  return nullptr;
}

// Sends an event to every live control on `g` that wants it; a handler may deactivate the
// object, so liveness is checked again before each call.
template <class Wants, class Send>
void SendTo(GameObject* g, Wants wants, Send send) {
  std::vector<Ref<UiControl>> targets;
  for (UiControl* c : LiveControls(g))
    if (wants(*c)) targets.emplace_back(c);
  for (auto& r : targets)
    if (UiControl* c = r.get(); c && c->isActiveAndEnabled()) send(*c);
}

bool TakesPress(const UiControl& c) { return c.TakesPress(); }
bool TakesDrag(const UiControl& c) { return c.TakesDrag(); }

}  // namespace

GameObject* PointerDispatch::PressTarget(GameObject* hit) { return FindUp(hit, TakesPress); }
GameObject* PointerDispatch::DragTarget(GameObject* hit) { return FindUp(hit, TakesDrag); }

UiPointer PointerDispatch::Event(glm::vec2 at) const { return {at, at - last_, pressAt_}; }

void PointerDispatch::Process(const std::function<const UiLayout&()>& layoutNow) {
  const bool held = Input::pointerHeld(source);
  const glm::vec2 at = Input::pointerPosition(source);
  // Edges come from Input's frame latch, or from the held state changing between frames.
  const bool down = Input::pointerDown(source) || (held && !wasHeld_);
  const bool up = Input::pointerUp(source) || (!held && wasHeld_);
  // Release comes before Press, so a lift and a new touch within one frame finish the old press
  // first.
  if (wasHeld_ && up) Release(layoutNow(), at);
  if (down) {
    Press(layoutNow(), at);
    if (!held) Release(layoutNow(), at);  // pressed and released within the frame
  } else if (held) {
    Move(at);
  }
  wasHeld_ = held;
  if (source != 0) return;
  if (const glm::vec2 wheel = Input::scrollDelta(); wheel != glm::vec2(0.0f)) Scroll(layoutNow(), at, wheel);
}

void PointerDispatch::Press(const UiLayout& layout, glm::vec2 at) {
  Cancel();
  pressAt_ = last_ = at;
  GameObject* hit = layout.Raycast(at);
  GameObject* press = PressTarget(hit);
  GameObject* drag = DragTarget(hit);

  GameObject* select = nullptr;
  for (UiControl* c : LiveControls(press))
    if (auto* s = dynamic_cast<Selectable*>(c); s && s->IsInteractable()) select = press;
  // Set before the down handlers run, so they already see the new selection.
  selected_ = select;

  press_ = press;
  drag_ = drag;
  const UiPointer e = Event(at);
  SendTo(press, TakesPress, [&](UiControl& c) { c.OnPointerDown(e); });
  // One control that wants no threshold is enough to start the drag at once for the whole object.
  bool threshold = true;
  for (UiControl* c : LiveControls(drag_.get()))
    if (c->TakesDrag() && !c->UsesDragThreshold()) threshold = false;
  if (drag_ && !threshold) BeginDrag(at);
}

void PointerDispatch::BeginDrag(glm::vec2 at) {
  dragging_ = true;
  // Dragging something else (a scroll view under a button) takes the press away from it.
  if (press_ && press_.get() != drag_.get()) {
    const UiPointer e = Event(at);
    SendTo(press_.get(), TakesPress, [&](UiControl& c) { c.OnPointerUp(e); });
    // With press_ cleared, Release sends neither a second up nor a click.
    press_ = nullptr;
  }
  const UiPointer e = Event(at);
  SendTo(drag_.get(), TakesDrag, [&](UiControl& c) { c.OnBeginDrag(e); });
}

void PointerDispatch::Move(glm::vec2 at) {
  if (!drag_) {
    last_ = at;
    return;
  }
  // Distance counts from the press point, so slow moves add up: at 4 px a frame in one direction
  // the drag begins in the third frame, at 12 px. That frame sends OnBeginDrag and then OnDrag.
  if (!dragging_ && glm::length(at - pressAt_) >= kDragThreshold) BeginDrag(at);
  if (dragging_ && at != last_) {
    const UiPointer e = Event(at);
    SendTo(drag_.get(), TakesDrag, [&](UiControl& c) { c.OnDrag(e); });
  }
  last_ = at;
}

void PointerDispatch::Release(const UiLayout& layout, glm::vec2 at) {
  // Delivers the last stretch of a running drag, so the end event has a zero delta. A drag that
  // has not begun is not started here, so a jump past the threshold on release can still click.
  if (dragging_ && at != last_) Move(at);
  const UiPointer e = Event(at);
  if (GameObject* press = press_.get()) {
    // What is under the pointer is decided before the up handlers run.
    const bool over = PressTarget(layout.Raycast(at)) == press;
    SendTo(press, TakesPress, [&](UiControl& c) { c.OnPointerUp(e); });
    if (over) SendTo(press, TakesPress, [&](UiControl& c) { c.OnPointerClick(e); });
  }
  if (dragging_) SendTo(drag_.get(), TakesDrag, [&](UiControl& c) { c.OnEndDrag(e); });
  press_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
  last_ = at;
}

void PointerDispatch::Scroll(const UiLayout& layout, glm::vec2 at, glm::vec2 delta) {
  GameObject* target =
      FindUp(layout.Raycast(at), [](const UiControl& c) { return c.TakesScroll(); });
  SendTo(target, [](const UiControl& c) { return c.TakesScroll(); },
         [&](UiControl& c) { c.OnScroll(delta); });
}

// wasHeld_ stays as it is, so a pointer that is merely still held does not become a new press; the
// selection is kept too.
void PointerDispatch::Cancel() {
  press_ = nullptr;
  drag_ = nullptr;
  dragging_ = false;
}

}  // namespace parkade
