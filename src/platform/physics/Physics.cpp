/*
 * Forwards ray queries and gravity access to the world that PhysicsWorld::Find returns, looked up
 * afresh on each call. Without a world a ray reports no hit, gravity reads as 9.81 downwards and
 * setting it does nothing, so callers need no check.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace parkade {

namespace {
constexpr float kDefaultGravity = -9.81f;
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, bool hitTriggers) {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->Raycast(origin, direction, maxDistance, hit, hitTriggers);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance) {
  RaycastHit hit;
  return Raycast(origin, direction, maxDistance, hit, false);
}

glm::vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->gravity() : glm::vec3(0.0f, kDefaultGravity, 0.0f);
}

void Physics::set_gravity(const glm::vec3& g) {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->set_gravity(g);
}

}  // namespace parkade
