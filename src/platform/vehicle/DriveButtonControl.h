#pragma once
// DriveButtonControl: an on-screen driving button (gas or brake pedal, left or right arrow).
// The UI sets `pressed` from its pointer-down and pointer-up events through SetPressed; the
// car reads every enabled button of a role. A button that is hidden or disabled lets go.
#include "platform/scene/Behaviour.h"

namespace parkade {

class DriveButtonControl : public Behaviour {
  PARKADE_COMPONENT(DriveButtonControl)
 public:
  enum class Role { Gas, Brake, Left, Right };

  Role role = Role::Gas;

  bool pressed() const { return pressed_; }
  void SetPressed(bool down) { pressed_ = down; }

  // Whether any enabled button of `role` is held.
  static bool AnyPressed(Role role);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool pressed_ = false;
};

}  // namespace parkade
