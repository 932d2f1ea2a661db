#pragma once
// WheelRaycaster: the wheel rays of raycast vehicles. Unlike Bullet's default one it honours
// the world's groups: rays skip car chassis (their own and other cars') and trigger volumes,
// which saves a good part of the work of every wheel ray.
#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

namespace parkade {

class WheelRaycaster final : public btVehicleRaycaster {
 public:
  explicit WheelRaycaster(btCollisionWorld& world) : world_(world) {}
  void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

 private:
  btCollisionWorld& world_;
};

}  // namespace parkade
