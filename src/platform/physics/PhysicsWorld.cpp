#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/BulletMath.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsRegistry.h"
#include "platform/physics/RayCaster.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelRaycaster.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

constexpr float kGravity = -9.81f;

// Pairs are built only when the groups allow it, and never between two parts of one body
// (a trigger riding a car does not touch the car).
struct PairFilter final : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
        !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
      return false;
    const PhysicsObject* a = PhysicsObject::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsObject* b = PhysicsObject::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    return !(a && b && a->rigidbody && a->rigidbody == b->rigidbody);
  }
};

// The contact pools Bullet fills in advance (every page written at start): a city drive meets
// at most a dozen touching pairs at once, the default room is 4,096 (4 MB resident). More
// than the pool holds still works, from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

}  // namespace

struct PhysicsWorld::Impl {
  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  BulletWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  WheelRaycaster wheels{world};
  ContactTracker contacts;
  PhysicsRegistry registry{world, contacts};

  Impl() {
    world.setGravity(btVector3(0, kGravity, 0));
    // Static objects never move by themselves: their bounds are refreshed when they are moved.
    world.setForceUpdateAllAabbs(false);
    // A moving body's broadphase box reaches a quarter of its size ahead, so the traffic's cars are
    // not looked up in the city's tree of kerbs and walls again on every step they drive.
    broadphase.m_prediction = 0.5f;
    world.getPairCache()->setOverlapFilterCallback(&filter);
  }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::FixedStep(float dt) {
  Impl& m = *impl_;
  m.registry.Flush();
  m.registry.SyncIn();
  m.registry.Flush();
  m.contacts.Deliver();
  m.registry.NoteVelocities();
  m.world.stepSimulation(dt, 0);
  m.registry.SyncOut();
  m.contacts.Update(m.dispatcher);
  m.contacts.Deliver();
}

void PhysicsWorld::Flush() {
  impl_->registry.Flush();
  impl_->contacts.Deliver();
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           RaycastHit& hit, bool hitTriggers) {
  const float len = glm::length(direction);
  if (len < 1e-6f || !(maxDistance > 0.0f)) return false;
  Flush();
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + direction / len * maxDistance);
  const int mask = physics_groups::kSolids | (hitTriggers ? physics_groups::kTrigger : 0);
  RayHitInfo ray;
  if (!RayCaster::Cast(impl_->world, from, to, mask, 0, ray)) return false;
  const PhysicsObject* rec = PhysicsObject::Of(ray.object);
  if (!rec) return false;
  Collider* c = rec->collider;
  if (rec->kind == PhysicsObject::Kind::Body) {
    const int i = ray.childIndex;
    c = (i >= 0 && i < static_cast<int>(rec->children.size())) ? rec->children[static_cast<std::size_t>(i)]
        : (rec->children.empty() ? nullptr : rec->children.front());
  }
  if (!c) return false;
  hit.point = ToGlm(from.lerp(to, ray.fraction));
  hit.normal = glm::normalize(ToGlm(ray.normal));
  hit.distance = ray.fraction * maxDistance;
  hit.collider = c;
  hit.rigidbody = rec->rigidbody;
  hit.gameObject = &c->gameObject();
  return true;
}

glm::vec3 PhysicsWorld::gravity() const { return ToGlm(impl_->world.getGravity()); }
void PhysicsWorld::set_gravity(const glm::vec3& g) { impl_->world.setGravity(ToBt(g)); }

std::size_t PhysicsWorld::objectCount() const { return impl_->registry.objectCount(); }
std::size_t PhysicsWorld::touchingPairs() const { return impl_->contacts.pairCount(); }

// ---- component calls: each ends by delivering the exits it caused ----

void PhysicsWorld::Enabled(Collider& c) { impl_->registry.Add(c); }
void PhysicsWorld::Disabled(Collider& c) {
  impl_->registry.Remove(c, true);
  impl_->contacts.Deliver();
}
void PhysicsWorld::Forget(Collider& c) { impl_->registry.Remove(c, false); }
void PhysicsWorld::ShapeChanged(Collider& c) { impl_->registry.ShapeChanged(c); }
void PhysicsWorld::TriggerChanged(Collider& c) {
  impl_->registry.TriggerChanged(c);
  impl_->contacts.Deliver();
}
void PhysicsWorld::Enabled(Rigidbody& rb) { impl_->registry.Add(rb); }
void PhysicsWorld::Disabled(Rigidbody& rb) {
  impl_->registry.Remove(rb, true);
  impl_->contacts.Deliver();
}
void PhysicsWorld::Forget(Rigidbody& rb) { impl_->registry.Remove(rb, false); }
void PhysicsWorld::KinematicChanged(Rigidbody& rb) { impl_->registry.KinematicChanged(rb); }
void PhysicsWorld::PropertiesChanged(Rigidbody& rb) { impl_->registry.MassChanged(rb); }

// ---- the vehicle's calls ----

btDiscreteDynamicsWorld& PhysicsWorld::bullet() { return impl_->world; }
btVehicleRaycaster& PhysicsWorld::wheelRaycaster() { return impl_->wheels; }

btRigidBody* PhysicsWorld::NativeBody(Rigidbody& rb) {
  Flush();
  PhysicsObject* rec = impl_->registry.RecordOf(rb);
  return rec ? rec->body() : nullptr;
}

glm::vec3 PhysicsWorld::BodyFrameOffset(const Rigidbody& rb) const {
  const PhysicsObject* rec = impl_->registry.RecordOf(rb);
  return rec ? rec->com : glm::vec3(0.0f);
}

void PhysicsWorld::SetVehicleChassis(Rigidbody& rb, bool chassis) { impl_->registry.SetVehicle(rb, chassis); }

btActionInterface* PhysicsWorld::AttachAction(Rigidbody& rb, std::unique_ptr<btActionInterface> action) {
  PhysicsObject* rec = impl_->registry.RecordOf(rb);
  if (!rec) return nullptr;
  btActionInterface* raw = action.get();
  impl_->registry.AttachAction(*rec, std::move(action));
  return raw;
}

bool PhysicsWorld::HasAction(const Rigidbody& rb, const btActionInterface* action) const {
  const PhysicsObject* rec = impl_->registry.RecordOf(rb);
  if (!rec || !action) return false;
  for (auto& a : rec->actions)
    if (a.get() == action) return true;
  return false;
}

void PhysicsWorld::DetachAction(Rigidbody& rb, const btActionInterface* action) {
  if (PhysicsObject* rec = impl_->registry.RecordOf(rb)) impl_->registry.DetachAction(*rec, action);
}

}  // namespace parkade
