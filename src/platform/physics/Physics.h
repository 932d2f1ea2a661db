#pragma once
// Physics: queries against the running session's physics world.
#include <glm/glm.hpp>

namespace parkade {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;  // null for a static collider
  GameObject* gameObject = nullptr;  // the collider's object
};

class Physics {
 public:
  // The nearest solid collider along the ray within maxDistance (triggers only on request).
  // `direction` need not be normalised. False when nothing is hit or there is no world.
  // Colliders added since the last physics step are found; ones moved since then are found
  // where that step left them.
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      RaycastHit& hit, bool hitTriggers = false);
  static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance);
  static glm::vec3 gravity();
  static void set_gravity(const glm::vec3& g);
};

}  // namespace parkade
