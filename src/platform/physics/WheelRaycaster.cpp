/*
 * Answers a vehicle's wheel ray through RayCaster, returning null and leaving the result untouched
 * on a miss.
 */
#include "platform/physics/WheelRaycaster.h"

#include "platform/physics/CollisionGroups.h"
#include "platform/physics/RayCaster.h"

namespace parkade {

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
  RayHitInfo hit;
  if (!RayCaster::Cast(world_, from, to, physics_groups::kSolids, physics_groups::kVehicle, hit)) return nullptr;
  // The fraction runs along the ray: 0.25 is a quarter of the way to its end.
  result.m_hitPointInWorld = from.lerp(to, hit.fraction);
  result.m_hitNormalInWorld = hit.normal;
  result.m_distFraction = hit.fraction;
  return const_cast<btCollisionObject*>(hit.object);
}

}  // namespace parkade
