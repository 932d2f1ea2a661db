#pragma once
// PointerEvents: pointer down and up on any object with a graphic that takes presses (the
// HUD pedals, the horn, the steering wheel). Scene builders bind operations to onPointerDown
// and onPointerUp; platform components (an on-screen pedal, the wheel) set C++ handlers in
// Awake, which are not copied with a template. With a drag handler the object also follows
// the pointer while held (from the press on, no threshold).
//
// Up is sent to the object that took the down, wherever the pointer is released.
#include <functional>
#include <vector>

#include "platform/ui/UiControl.h"

namespace parkade {

class PointerEvents : public UiControl {
  PARKADE_COMPONENT(PointerEvents)
 public:
  using Handler = std::function<void(const UiPointer&)>;

  std::vector<Binding> onPointerDown;
  std::vector<Binding> onPointerUp;

  void SetDownHandler(Handler fn) { down_.value = std::move(fn); }
  void SetUpHandler(Handler fn) { up_.value = std::move(fn); }
  void SetDragHandler(Handler fn) { drag_.value = std::move(fn); }
  bool hasCodeHandlers() const { return down_.value || up_.value || drag_.value; }
  // Between a down on this object and the matching up.
  bool isHeld() const { return held_; }

  bool TakesPress() const override { return true; }
  bool TakesDrag() const override { return static_cast<bool>(drag_.value); }
  bool UsesDragThreshold() const override { return false; }
  void OnPointerDown(const UiPointer& p) override;
  void OnPointerUp(const UiPointer& p) override;
  void OnDrag(const UiPointer& p) override;
  void OnDisable() override;
  std::vector<UiBindingList> BindingLists() const override {
    return {{"down", &onPointerDown}, {"up", &onPointerUp}};
  }

 private:
  NoCopy<Handler> down_, up_, drag_;
  bool held_ = false;
};

}  // namespace parkade
