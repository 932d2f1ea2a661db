#pragma once
// FocusRepeat: the ways a held arrow key, d-pad or controller stick moves the menu focus this
// frame. A press moves it once at once; held, it moves on after kDelay and then every
// kInterval, as menus do. The stick counts as pushed one way past kStickOn along that way's
// axis (the larger of the two) and as let go below kStickOff, so a wobble at the threshold
// is not a second press.
//
// Only a press seen while the focus is working starts a move: a key or a stick already held
// when a panel comes up (the gas, the steering) moves nothing until it is let go and pressed
// again.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/FocusMove.h"

namespace parkade {

class FocusRepeat {
 public:
  static constexpr float kDelay = 0.4f;      // seconds held before the first repeat
  static constexpr float kInterval = 0.1f;   // seconds between repeats after it
  static constexpr float kStickOn = 0.5f;    // of the stick's travel past its dead zone
  static constexpr float kStickOff = 0.3f;

  // This frame's moves from Input's keys and stick; `dt` is the frame's unscaled seconds.
  // With `working` false (no focus scope shown) it only watches and moves nothing.
  std::vector<FocusMove> Moves(float dt, bool working);

  // The way the stick points, given the way it pointed before.
  static std::optional<FocusMove> StickWay(glm::vec2 stick, std::optional<FocusMove> before);

 private:
  bool StillHeld(FocusMove way, std::optional<FocusMove> stick) const;

  std::optional<FocusMove> way_;   // the way held, repeating
  float heldFor_ = 0.0f, nextAt_ = 0.0f;
  std::optional<FocusMove> stick_;  // the stick's way last frame
};

}  // namespace parkade
