/*
 * Turns a collider description and its object's scale into a Bullet shape, or into a volume. Both
 * functions switch on the kind and share the scaling helpers, so spheres and capsules scale alike
 * in each. Scale signs are dropped, so mirrored objects get positive sizes.
 */
#include "platform/physics/ShapeFactory.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

constexpr float kMinExtent = 0.001f;
// Bullet keeps a collision margin inside box shapes; thin boxes need a thinner one.
constexpr float kDefaultMargin = 0.04f;

float Largest(const glm::vec3& v) { return std::max({std::abs(v.x), std::abs(v.y), std::abs(v.z)}); }

struct CapsuleDims {
  float radius;
  float length;  // between the cap centres
};

// The height includes the caps, and the larger cross-axis scale sets the radius. With axis 1,
// radius 0.5, height 2 and scale (1, 3, 2), the radius is 1, the total 6 and the length 4.
CapsuleDims ScaledCapsule(const ColliderShape& s, const glm::vec3& scale) {
  const glm::vec3 a = glm::abs(scale);
  const int axis = std::clamp(s.axis, 0, 2);
  const float along = a[axis];
  const float across = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  const float r = std::max(s.radius * across, kMinExtent);
  // At least two radii, so the length never goes negative; a capsule that short becomes a sphere.
  const float total = std::max(s.height * along, 2.0f * r);
  return {r, total - 2.0f * r};
}

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, const glm::vec3& scale) {
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const glm::vec3 half = glm::max(glm::abs(s.size * scale) * 0.5f, glm::vec3(kMinExtent));
      auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
      const float smallest = std::min({half.x, half.y, half.z});
      // A smallest half extent of 0.02 gets a margin of 0.01 instead of 0.04.
      box->setMargin(std::min(kDefaultMargin, smallest * 0.5f));
      return box;
    }
    case ColliderShape::Kind::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius * Largest(scale), kMinExtent));
    case ColliderShape::Kind::Capsule: {
      const CapsuleDims d = ScaledCapsule(s, scale);
      if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(d.radius, d.length);
      if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, d.length);
      return std::make_unique<btCapsuleShape>(d.radius, d.length);
    }
  }
  return nullptr;
}

float ShapeVolume(const ColliderShape& s, const glm::vec3& scale) {
  constexpr float kPi = 3.14159265f;
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      // No kMinExtent floor here, so a flat box has zero volume.
      const glm::vec3 e = glm::abs(s.size * scale);
      return e.x * e.y * e.z;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = s.radius * Largest(scale);
      return 4.0f / 3.0f * kPi * r * r * r;
    }
    case ColliderShape::Kind::Capsule: {
      const CapsuleDims d = ScaledCapsule(s, scale);
      return kPi * d.radius * d.radius * d.length + 4.0f / 3.0f * kPi * d.radius * d.radius * d.radius;
    }
  }
  return 0.0f;
}

}  // namespace parkade
