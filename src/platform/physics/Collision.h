#pragma once
// Collision: what a behaviour hears when its object's solid collider starts or stops touching
// another solid one. Seen from the receiver: `gameObject`, `collider` and `rigidbody` are the
// other side's; `normal` points from the other object towards the receiver (the direction the
// receiver is pushed); `relativeVelocity` is the receiver's velocity minus the other's.
#include <glm/glm.hpp>

namespace parkade {

class GameObject;
class Collider;
class Rigidbody;

struct Collision {
  GameObject* gameObject = nullptr;  // the object the other collider sits on
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;    // the other collider's body; null for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

}  // namespace parkade
