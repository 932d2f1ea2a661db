// Adds this service's engine systems and script commands to a session.
#include <memory>

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"

namespace parkade {

void InstallPhysics(Engine& engine, const PlatformOptions& /*options*/) {
  engine.AddSystem(std::make_unique<PhysicsWorld>());
}

}  // namespace parkade
