#pragma once
// LockBadge: on a course-piece button, shows its padlock (`badge`) and dims its picture while
// the lock-outs keep the button from being clicked, so a locked piece reads as locked by
// shape, not by colour alone.
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class Image;

class LockBadge : public Behaviour {
  PARKADE_COMPONENT(LockBadge)
 public:
  Ref<GameObject> badge;
  Ref<Image> picture;

  void LateUpdate() override;
};

}  // namespace parkade
