/*
 * Copies the speed once at start; later changes to the field don't reach the animator.
 */
#include "core/animSpeed.h"

#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void animSpeed::Start() {
  if (Animator* a = gameObject().GetComponent<Animator>()) a->speed = speed;
}

}  // namespace parkade
