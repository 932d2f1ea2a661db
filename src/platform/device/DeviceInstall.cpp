// Adds this service's engine systems and script commands to a session.
#include "platform/scene/PlatformOptions.h"

namespace parkade {

void InstallDevice(Engine& /*engine*/, const PlatformOptions& /*options*/) {}

}  // namespace parkade
