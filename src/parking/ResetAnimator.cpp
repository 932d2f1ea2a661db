/*
 * Puts the listed props back one after another with one wait for each, so ten existing props take
 * about a second.
 */
#include "parking/ResetAnimator.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

namespace parkade {

Routine ResetAnimator::Delay_fun() {
  // A copy: the list is walked across waits.
  const std::vector<Ref<GameObject>> props = ResetPostion;
  for (const Ref<GameObject>& prop : props) {
    if (!prop) continue;
    const Ref<Animator> anim = prop->GetComponent<Animator>();
    if (anim) anim->Rewind();
    co_await Wait(kStepSeconds);
    // The prop may have been destroyed during the wait, so the reference is tested again.
    if (!prop) continue;
    if (anim) anim->set_enabled(false);
    if (Transform* touch = prop->transform().GetChild(0))
      if (auto* c = touch->gameObject().GetComponent<Collider>()) c->set_isTrigger(false);
  }
}

}  // namespace parkade
