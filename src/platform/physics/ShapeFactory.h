#pragma once
// Bullet shapes for collider descriptions, with the object's scale baked in (Bullet bodies
// carry no scale of their own).
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace parkade {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale);
// Volume of the scaled shape: weights the automatic centre of mass.
float ShapeVolume(const ColliderShape& s, const glm::vec3& scale);

}  // namespace parkade
