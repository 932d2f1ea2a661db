#pragma once
// ResetAnimator: on a parking level with lifts and slides, puts those props back after the
// reset button. Each prop in ResetPostion carries an animator, and its child 0 is the object
// whose touch set it going (the rules made that a trigger). Delay_fun, one prop every 0.1 s:
// rewind the animator to its rest pose, wait, switch the animator off, make child 0 solid.
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace parkade {

class ResetAnimator : public Behaviour {
  PARKADE_COMPONENT(ResetAnimator)
 public:
  static constexpr float kStepSeconds = 0.1f;

  std::vector<Ref<GameObject>> ResetPostion;

  Routine Delay_fun();
};

}  // namespace parkade
