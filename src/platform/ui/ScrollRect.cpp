/*
 * Scrolls by changing the content's anchored position, after measuring content and viewport in the
 * viewport's local units. Drags and wheel steps go through MoveBy and are followed by ClampDelta,
 * which pulls the content back within its limits. A drag also builds up velocity_, which
 * LateUpdate spends as a glide once dragging_ is false. The scrollbars are matched last, so they
 * see the position after that frame's glide.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace parkade {

namespace {

constexpr float kStopSpeed = 1.0f;  // content units per second below which the glide stops

RectTransform* ParentRect(const RectTransform& rt) {
  GameObject* p = rt.gameObject().parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return rectTransform();
}

// Takes the bounds of all four corners, so rotated content is covered too. On false neither output
// is written.
bool ScrollRect::ContentInView(UiRect& bounds, UiRect& viewRect) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return false;
  const UiAffine toView = v->localToWindow();
  if (!toView.Invertible()) return false;
  const UiAffine contentToView = toView.Inverse().Then(c->localToWindow());
  const UiRect r = c->rect();
  const glm::vec2 corners[4] = {r.min, r.max, {r.min.x, r.max.y}, {r.max.x, r.min.y}};
  bounds = {contentToView.Apply(corners[0]), contentToView.Apply(corners[0])};
  for (const glm::vec2& k : corners) {
    const glm::vec2 p = contentToView.Apply(k);
    bounds.min = glm::min(bounds.min, p);
    bounds.max = glm::max(bounds.max, p);
  }
  viewRect = v->rect();
  return true;
}

// The anchored position is measured in the units of the content's parent, so the delta goes
// through window pixels into that space; as a vector it takes scale and rotation but no offset.
glm::vec2 ScrollRect::ViewToContent(glm::vec2 viewDelta) const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return viewDelta;
  const glm::vec2 window = v->localToWindow().ApplyVector(viewDelta);
  RectTransform* parent = ParentRect(*c);
  if (!parent) return viewDelta;
  const UiAffine m = parent->localToWindow();
  return m.Invertible() ? m.Inverse().ApplyVector(window) : viewDelta;
}

glm::vec2 ScrollRect::MoveBy(glm::vec2 d) {
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  if (d == glm::vec2(0.0f) || !content) return d;
  content->set_anchoredPosition(content->anchoredPosition() + ViewToContent(d));
  return d;
}

glm::vec2 ScrollRect::ClampDelta() const {
  UiRect b, v;
  if (movementType == Movement::Unrestricted || !ContentInView(b, v)) return glm::vec2(0.0f);
  glm::vec2 d{0.0f};
  // Content that fits is pinned left and top; this is tested first because it cannot reach both
  // edges. In a view 0..100, content 200 wide ending at 50 gets d.x = 50.
  if (b.width() <= v.width())
    d.x = v.min.x - b.min.x;
  else if (b.min.x > v.min.x)
    d.x = v.min.x - b.min.x;
  else if (b.max.x < v.max.x)
    d.x = v.max.x - b.max.x;
  if (b.height() <= v.height())
    d.y = v.max.y - b.max.y;
  else if (b.max.y < v.max.y)
    d.y = v.max.y - b.max.y;
  else if (b.min.y > v.min.y)
    d.y = v.min.y - b.min.y;
  return d;
}

glm::vec2 ScrollRect::normalizedPosition() const {
  UiRect b, v;
  if (!ContentInView(b, v)) return glm::vec2(0.0f);
  const glm::vec2 excess = b.size() - v.size();
  // With a view 100 wide from 0 and content 300 wide starting at -50, x is 50 / 200 = 0.25. An
  // axis with nothing to scroll reads 0.
  return {excess.x > 0 ? (v.min.x - b.min.x) / excess.x : 0.0f,
          excess.y > 0 ? (v.min.y - b.min.y) / excess.y : 0.0f};
}

void ScrollRect::set_normalizedPosition(glm::vec2 n) {
  UiRect b, v;
  if (!ContentInView(b, v) || !content) return;
  const glm::vec2 excess = b.size() - v.size();
  glm::vec2 d{0.0f};
  if (excess.x > 0) d.x = (v.min.x - n.x * excess.x) - b.min.x;
  if (excess.y > 0) d.y = (v.min.y - n.y * excess.y) - b.min.y;
  if (d != glm::vec2(0.0f)) content->set_anchoredPosition(content->anchoredPosition() + ViewToContent(d));
}

void ScrollRect::OnBeginDrag(const UiPointer& p) {
  // Measured from where the finger went down, so the content stays under it.
  RectTransform* v = view();
  if (!content || !v || !v->WindowToLocal(p.pressPosition, pointerStart_)) return;
  moved_ = glm::vec2(0.0f);
  velocity_ = glm::vec2(0.0f);
  dragging_ = true;
  FireAll(onBeginDrag);
}

void ScrollRect::OnDrag(const UiPointer& p) {
  glm::vec2 local;
  if (!dragging_ || !content || !view()->WindowToLocal(p.position, local)) return;
  // The content follows the pointer from where the drag began; clamping holds it at the edge
  // until the pointer comes back.
  const glm::vec2 before = content->anchoredPosition();
  const glm::vec2 wanted = local - pointerStart_;
  MoveBy(wanted - moved_);
  // Records the pointer's travel, not what clamping leaves of it: after 50 units past the edge,
  // coming back by 10 moves the content 10 at once.
  moved_ = wanted;
  MoveBy(ClampDelta());
  const float dt = Time::unscaledDeltaTime();
  if (dt > 0) {
    // Measured after clamping, so pushing against an edge counts as standing still. A 0.02 s frame
    // closes 20% of the gap to the new speed; frames of 0.1 s or more take it whole.
    const glm::vec2 now = (content->anchoredPosition() - before) / dt;
    velocity_ += (now - velocity_) * std::min(1.0f, dt * 10.0f);
  }
}

void ScrollRect::OnEndDrag(const UiPointer&) {
  if (!dragging_) return;
  dragging_ = false;
  FireAll(onEndDrag);
}

void ScrollRect::OnScroll(glm::vec2 delta) {
  // Wheel down shows what is below: the content moves up (a horizontal-only view takes the
  // wheel for its one axis, down showing what is to the right).
  glm::vec2 d{-delta.x, -delta.y};
  if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x)) d = {delta.y, 0.0f};
  MoveBy(d * scrollSensitivity);
  MoveBy(ClampDelta());
}

void ScrollRect::LateUpdate() {
  const float dt = Time::unscaledDeltaTime();
  if (!dragging_ && content && dt > 0) {
    if (!inertia) velocity_ = glm::vec2(0.0f);
    if (velocity_ != glm::vec2(0.0f)) {
      // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 1000 falls
      // to 135 after one second.
      velocity_ *= std::pow(decelerationRate, dt);
      if (glm::length(velocity_) < kStopSpeed) velocity_ = glm::vec2(0.0f);
      glm::vec2 step = velocity_ * dt;
      if (!horizontal) step.x = 0;
      if (!vertical) step.y = 0;
      content->set_anchoredPosition(content->anchoredPosition() + step);
      const glm::vec2 back = MoveBy(ClampDelta());
      // A pull-back means this axis met its limit; the other glides on.
      if (back.x != 0) velocity_.x = 0;
      if (back.y != 0) velocity_.y = 0;
    }
  }
  SyncScrollbars();
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0.0f);
}

void ScrollRect::SyncScrollbars() {
  UiRect b, v;
  if (!ContentInView(b, v)) return;
  const glm::vec2 n = normalizedPosition();
  auto sync = [&](Scrollbar* bar, float& last, int axis) {
    if (!bar) return;
    // last is what the bar held after the previous pass, so a difference means the bar was moved
    // since and the content must follow. The starting -1 makes the first pass set the bar from the
    // content.
    if (last >= 0 && bar->value() != last) {
      glm::vec2 want = n;
      want[axis] = bar->value();
      set_normalizedPosition(want);
    } else {
      bar->SetValueWithoutNotify(n[axis]);
    }
    bar->size = b.size()[axis] > 0 ? std::clamp(v.size()[axis] / b.size()[axis], 0.0f, 1.0f) : 1.0f;
    last = bar->value();
  };
  sync(horizontalScrollbar.get(), lastBarH_, 0);
  sync(verticalScrollbar.get(), lastBarV_, 1);
}

}  // namespace parkade
