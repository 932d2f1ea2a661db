/*
 * Multiplies degrees per second by seconds, so 90 turns a quarter per second.
 */
#include "core/autoRotate.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace parkade {

void autoRotate::Update() { transform().Rotate(speed * Time::unscaledDeltaTime()); }

}  // namespace parkade
