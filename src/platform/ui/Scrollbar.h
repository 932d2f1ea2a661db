#pragma once
// Scrollbar: a handle of `size` (0..1 of the track) whose position is `value` (0..1). Pressing
// on the handle and dragging moves it from where it was grabbed; pressing on the track jumps the
// handle's centre to the pointer. Each change calls onValueChanged with the new value. A
// ScrollRect linked to the scrollbar keeps value and size in step with its content.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace parkade {

class RectTransform;

class Scrollbar : public Selectable {
  PARKADE_COMPONENT(Scrollbar)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> handleRect;
  float size = 0.2f;
  int numberOfSteps = 0;  // 0 or 1: continuous
  std::vector<Binding> onValueChanged;

  float value() const { return value_; }
  void set_value(float v);
  void SetValueWithoutNotify(float v);

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const UiPointer& p) override;
  void OnDrag(const UiPointer& p) override;
  void LateUpdate() override;
  std::vector<UiBindingList> BindingLists() const override { return {{"", &onValueChanged}}; }

  void UpdateVisuals();

 private:
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  float Quantise(float v) const;
  RectTransform* Track() const;
  // The pointer's position along the track, 0..1 from the start end; false when off-track.
  bool PointerAlong(glm::vec2 window, float& t) const;
  float value_ = 0.0f;
  float grab_ = 0.0f;  // where on the handle it was grabbed, from its centre, in track units
};

}  // namespace parkade
