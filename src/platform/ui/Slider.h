#pragma once
// Slider: a value between minValue and maxValue set by pressing or dragging along the slider.
// The value is clamped to the range (and rounded with wholeNumbers); each change calls
// onValueChanged with the new value as the argument (an operation without parameters simply
// reads the slider). The fill rectangle stretches from the start to the value and the handle
// stands at the value, both moved by their anchors inside their parent.
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/Selectable.h"

namespace parkade {

class RectTransform;

class Slider : public Selectable {
  PARKADE_COMPONENT(Slider)
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  std::vector<Binding> onValueChanged;

  float value() const { return Clamp(value_); }
  void set_value(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void set_normalizedValue(float t);

  bool TakesDrag() const override { return true; }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const UiPointer& p) override;
  void OnDrag(const UiPointer& p) override;
  void LateUpdate() override;
  std::vector<UiBindingList> BindingLists() const override { return {{"", &onValueChanged}}; }

  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  bool horizontal() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft; }
  bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
  void SetFromPointer(glm::vec2 window);
  float value_ = 0.0f;
};

}  // namespace parkade
