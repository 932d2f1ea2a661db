#include "platform/physics/BulletWorld.h"

#include <new>

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

namespace parkade {

namespace {

// Islands of touching dynamic bodies. Static objects and kinematic bodies never join an
// island; Bullet gives them the tags -1 (no island) and -2, which a static object keeps from
// the start (-1 is a new object's tag) and a kinematic body gets here each step.
class MovingIslands final : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    int index = 0;
    for (btRigidBody* body : Bodies(world)) {
      if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
      body->setCompanionId(-1);
      body->setHitFraction(btScalar(1));
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld* world) override {
    int index = 0;
    for (btRigidBody* body : Bodies(world)) {
      if (!body->isStaticOrKinematicObject()) {
        body->setIslandTag(getUnionFind().find(index));
        // The island builder reads the body back by its place in the world's object list.
        getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
      } else {
        body->setIslandTag(-1);
        body->setCompanionId(-2);
      }
    }
  }

 private:
  struct Range {
    btAlignedObjectArray<btRigidBody*>& list;
    btRigidBody** begin() const { return list.size() ? &list[0] : nullptr; }
    btRigidBody** end() const { return list.size() ? &list[0] + list.size() : nullptr; }
  };
  static Range Bodies(btCollisionWorld* world) {
    return {static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies()};
  }
};

}  // namespace

BulletWorld::BulletWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* config)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config) {
  // The base world made a plain island manager and frees whatever it holds the same way.
  m_islandManager->~btSimulationIslandManager();
  btAlignedFree(m_islandManager);
  void* mem = btAlignedAlloc(sizeof(MovingIslands), 16);
  m_islandManager = new (mem) MovingIslands();
}

void BulletWorld::updateAabbs() {
  if (m_forceUpdateAllAabbs) {
    btDiscreteDynamicsWorld::updateAabbs();
    return;
  }
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    if (btRigidBody* body = m_nonStaticRigidBodies[i]; body->isActive()) updateSingleAabb(body);
}

void BulletWorld::saveKinematicState(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) body->saveKinematicState(timeStep);
  }
}

}  // namespace parkade
