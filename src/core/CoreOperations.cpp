#include "core/CoreOperations.h"

#include "core/ColorBlink.h"
#include "platform/scene/Operations.h"

namespace parkade {

void RegisterCoreOperations() {
  Operations::Register<ColorBlink>("StartBlinking", &ColorBlink::StartBlinking);
  Operations::Register<ColorBlink>("StopBlinking", &ColorBlink::StopBlinking);
}

}  // namespace parkade
