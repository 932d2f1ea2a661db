#pragma once
// RectMask: clips everything below this object to its rectangle (its window bounds), for
// drawing and for presses alike: a scroll view's viewport.
#include "platform/scene/Behaviour.h"

namespace parkade {

class RectMask : public Behaviour {
  PARKADE_COMPONENT(RectMask)
};

}  // namespace parkade
