/*
 * Scales the turn by frame time, so frame rate doesn't change the pace.
 */
#include "core/Rotate.h"

#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace parkade {

void Rotate::Update() { transform().Rotate(speed * Time::unscaledDeltaTime()); }

}  // namespace parkade
