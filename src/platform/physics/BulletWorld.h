#pragma once
// BulletWorld: Bullet's dynamics world, with its per-step walks over the bodies that can move.
//
// Bullet walks every collision object of the world several times a step: to refresh bounds,
// to note kinematic velocities, and twice to sort bodies into islands. A city holds thousands
// of walls, kerbs and triggers that never move by themselves (the registry keeps them asleep
// and refreshes their bounds when code moves them), and those walks cost more than the whole
// simulation of its few cars. Here they visit the world's non-static rigid bodies only; every
// object they skip is one the full walk would have left alone.
#include <btBulletDynamicsCommon.h>

namespace parkade {

class BulletWorld final : public btDiscreteDynamicsWorld {
 public:
  BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
              btCollisionConfiguration* config);

  void updateAabbs() override;

 protected:
  void saveKinematicState(btScalar timeStep) override;
};

}  // namespace parkade
