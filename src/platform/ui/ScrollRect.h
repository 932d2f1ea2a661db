#pragma once
// ScrollRect: dragging anywhere over it moves its `content` inside the `viewport` (this
// object's rectangle when none is set), along the enabled axes, keeping the content under the
// finger. The drag starts once the pointer has moved a few pixels, so a tap on a button inside
// the view still clicks it, while a drag that starts on a button scrolls the view and does not
// click.
//
//   movementType Clamped  keeps the content covering the viewport (content smaller than the
//                         viewport stays at its top-left) whenever the scroll rect moves it;
//                Unrestricted  never holds it back. Code that sets the content's anchored
//                position itself is not clamped.
//   inertia      after release the content glides on, its speed kept at decelerationRate
//                per second (unscaled time, so paused menus still scroll).
//   onBeginDrag / onEndDrag  operations called when a drag of the view begins and ends.
//   normalizedPosition  (0,0) shows the content's bottom-left, (1,1) its top-right.
// Linked scrollbars follow the content, and moving a scrollbar moves the content.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/UiControl.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

class RectTransform;
class Scrollbar;

class ScrollRect : public UiControl {
  PARKADE_COMPONENT(ScrollRect)
 public:
  enum class Movement { Unrestricted, Clamped };

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  Movement movementType = Movement::Clamped;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 30.0f;  // canvas units per wheel step
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  std::vector<Binding> onBeginDrag;
  std::vector<Binding> onEndDrag;

  glm::vec2 normalizedPosition() const;
  void set_normalizedPosition(glm::vec2 n);
  glm::vec2 velocity() const { return velocity_; }
  bool dragging() const { return dragging_; }
  void StopMovement() { velocity_ = glm::vec2(0.0f); }

  bool TakesDrag() const override { return true; }
  bool TakesScroll() const override { return true; }
  void OnBeginDrag(const UiPointer& p) override;
  void OnDrag(const UiPointer& p) override;
  void OnEndDrag(const UiPointer& p) override;
  void OnScroll(glm::vec2 delta) override;
  void LateUpdate() override;
  void OnDisable() override;
  std::vector<UiBindingList> BindingLists() const override {
    return {{"begin", &onBeginDrag}, {"end", &onEndDrag}};
  }

 private:
  RectTransform* view() const;
  // The content's bounds in the viewport's local units.
  bool ContentInView(UiRect& bounds, UiRect& viewRect) const;
  // View-local units to the units of the content's anchored position.
  glm::vec2 ViewToContent(glm::vec2 viewDelta) const;
  // Moves the content by a view-local delta on the enabled axes; returns what it moved.
  glm::vec2 MoveBy(glm::vec2 viewDelta);
  // The view-local delta that brings the content back inside (zero when Unrestricted).
  glm::vec2 ClampDelta() const;
  void SyncScrollbars();

  bool dragging_ = false;
  glm::vec2 pointerStart_{0.0f};  // view-local
  glm::vec2 moved_{0.0f};         // view-local distance the drag has moved the content
  glm::vec2 velocity_{0.0f};      // view-local units per second
  float lastBarH_ = -1.0f, lastBarV_ = -1.0f;
};

}  // namespace parkade
