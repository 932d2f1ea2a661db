/*
 * Keeps one record per Bullet collision object in step with the scene's colliders and rigidbodies.
 * Component changes are mostly queued, and Flush turns the queues into records: standalone objects
 * are made or destroyed one by one, while a body's compound is rebuilt once per pass from the
 * colliders that belong to it. SyncIn carries moved transforms into Bullet and SyncOut writes
 * simulated poses back, with a stamp on each record telling the two apart. SyncIn can also queue
 * colliders, which then wait for the next Flush. Components point at their record, so whoever
 * destroys one clears that pointer first.
 */
#include "platform/physics/PhysicsRegistry.h"

// Sections: helpers · lifetime · components · flush · building records · world membership ·
// per-step sync · vehicles

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionGroups.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/ShapeFactory.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/GameObject.h"

namespace parkade {

// ---- helpers ----

namespace {

using Kind = PhysicsObject::Kind;
namespace groups = physics_groups;

// Bullet treats a mass of zero as a static body, so a dynamic body's mass is raised to at least
// this.
constexpr float kMinMass = 0.001f;
constexpr float kFriction = 0.6f;
// Bounds the loop in Flush; work still queued after the last pass stays queued for the next call.
constexpr int kMaxFlushPasses = 4;
constexpr float kWheelReach = 1.0f;  // m below a car's body its wheel rays may reach

btTransform ObjectPose(const Transform& t) { return ToBt(t.position(), t.rotation()); }
btTransform Offset(const glm::vec3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// A body without colliders still needs an inertia: that of a ball of half a metre.
btVector3 BallInertia(float mass) {
  // A solid ball has 2/5 · m · r², and r² is 0.25 here, so a mass of 10 gives 1 about each axis.
  const btScalar i = btScalar(0.4) * mass * btScalar(0.25);
  return {i, i, i};
}

template <class T>
bool Contains(const std::vector<T*>& v, const T* x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}

}  // namespace

// ---- lifetime ----

PhysicsRegistry::PhysicsRegistry(btDiscreteDynamicsWorld& world, ContactTracker& contacts)
    : world_(world), contacts_(contacts) {}

PhysicsRegistry::~PhysicsRegistry() {
  // Components outliving the world (never in normal shutdown) must not call back into it.
  for (auto& r : dirtyBodies_)
    if (Rigidbody* rb = r.get()) rb->world_.value = nullptr;
  for (auto* list : {&dirtyColliders_, &reshape_})
    for (auto& r : *list)
      if (Collider* c = r.get()) c->world_.value = nullptr;
  // Each object leaves the world before its record is freed, so world_ must still be alive when
  // the registry is destroyed.
  for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
    PhysicsObject& rec = **it;
    RemoveFromWorld(rec);
    if (rec.kind == Kind::Body) {
      UnwatchChildren(rec);
      rec.rigidbody->transform().Unwatch();
      rec.rigidbody->record_.value = nullptr;
      rec.rigidbody->world_.value = nullptr;
      for (Collider* c : rec.children) {
        c->record_.value = nullptr;
        c->world_.value = nullptr;
      }
    } else {
      rec.collider->transform().Unwatch();
      rec.collider->record_.value = nullptr;
      rec.collider->world_.value = nullptr;
    }
  }
  records_.clear();
}

// ---- components ----

void PhysicsRegistry::Add(Collider& c) { dirtyColliders_.emplace_back(&c); }

// A body's collider leaves the compound at once, but the body's centre of mass and inertia stay as
// they were until the next Flush rebuilds it. A standalone collider loses its whole record here.
void PhysicsRegistry::Remove(Collider& c, bool deliver) {
  PhysicsObject* rec = c.record_.value;
  c.record_.value = nullptr;
  if (!rec) return;
  if (rec->kind == Kind::Body) {
    contacts_.RemoveCollider(*rec, c, deliver);
    DropChild(*rec, c);
    MarkBody(*rec->rigidbody);
  } else {
    Destroy(*rec, deliver);
  }
}

// A standalone collider keeps its record, and so its serial and its touching pairs, and only gets
// a new shape at the next Flush.
void PhysicsRegistry::ShapeChanged(Collider& c) {
  PhysicsObject* rec = c.record_.value;
  if (!rec) return;  // not built yet: it will be built with the new shape
  if (rec->kind == Kind::Body)
    MarkBody(*rec->rigidbody);
  else
    reshape_.emplace_back(&c);
}

// A record's kind is set once, when it is made, so the collider gives up its old record, with
// exits queued for what it touched, and is placed again by Flush.
void PhysicsRegistry::TriggerChanged(Collider& c) {
  Remove(c, true);
  dirtyColliders_.emplace_back(&c);
}

void PhysicsRegistry::Add(Rigidbody& rb) { MarkBody(rb); }

void PhysicsRegistry::Remove(Rigidbody& rb, bool deliver) {
  PhysicsObject* rec = rb.record_.value;
  rb.record_.value = nullptr;
  if (!rec) return;
  // Its colliders are placed afresh: static again, or part of a body further up.
  for (Collider* c : rec->children) {
    // Cleared before Destroy frees the record, or the collider would be left pointing at freed
    // memory.
    if (c->record_.value == rec) c->record_.value = nullptr;
    dirtyColliders_.emplace_back(c);
  }
  if (auto it = riders_.find(&rb); it != riders_.end()) {
    const std::vector<PhysicsObject*> riders = std::move(it->second);
    riders_.erase(it);
    for (PhysicsObject* r : riders) {
      // The trigger's record survives without its body. If Flush finds no other body above it the
      // record still matches and is kept; if there is one, it is replaced.
      r->rigidbody = nullptr;
      dirtyColliders_.emplace_back(r->collider);
    }
  }
  // Comes last because the loop above reads the record's list of children.
  Destroy(*rec, deliver);
}

void PhysicsRegistry::KinematicChanged(Rigidbody& rb) {
  PhysicsObject* rec = rb.record_.value;
  if (!rec) return;  // applied when the body is built
  // Bullet takes the group and mask when a body is added, so the body has to leave and come back
  // for the new kind to count.
  RemoveFromWorld(*rec);
  ApplyBodyKind(*rec);
  btRigidBody* body = rec->body();
  // Bullet places a body by its centre of mass, the scene by its object's origin; Offset(com)
  // leads from the second to the first.
  const btTransform pose = ObjectPose(rb.transform()) * Offset(rec->com);
  body->setWorldTransform(pose);
  // Bullet works out a kinematic body's velocity from the gap between this pose and the world
  // pose; making them equal keeps the switch from looking like a sudden move.
  body->setInterpolationWorldTransform(pose);
  body->setLinearVelocity(btVector3(0, 0, 0));
  body->setAngularVelocity(btVector3(0, 0, 0));
  body->setInterpolationLinearVelocity(btVector3(0, 0, 0));
  body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
  body->clearForces();
  rec->stamp = StampOf(rb.transform());
  AddToWorld(*rec);
}

void PhysicsRegistry::MassChanged(Rigidbody& rb) {
  if (rb.record_.value) MarkBody(rb);
}

// The same body may be queued many times; Flush rebuilds it once per pass.
void PhysicsRegistry::MarkBody(Rigidbody& rb) { dirtyBodies_.emplace_back(&rb); }

// ---- flush ----

PhysicsRegistry::Desired PhysicsRegistry::DesiredFor(const Collider& c) {
  if (!c.world_.value || !c.isActiveAndEnabled()) return {};
  Rigidbody* rb = c.attachedRigidbody();
  // A rigidbody that is not registered with a world does not count, so its solid colliders are
  // placed as static ones.
  if (rb && !rb->world_.value) rb = nullptr;
  if (c.isTrigger()) return {Place::Trigger, rb};
  return rb ? Desired{Place::Body, rb} : Desired{Place::Static, nullptr};
}

// Triggers and body colliders must also agree on the rigidbody, so one that moves from one body to
// another is placed anew. A null record matches a collider that should have no place.
bool PhysicsRegistry::Matches(const PhysicsObject* rec, const Desired& d) {
  if (!rec) return d.place == Place::None;
  switch (rec->kind) {
    case Kind::Static: return d.place == Place::Static;
    case Kind::Trigger: return d.place == Place::Trigger && rec->rigidbody == d.rigidbody;
    case Kind::Body: return d.place == Place::Body && rec->rigidbody == d.rigidbody;
  }
  return false;
}

// Example: a Rigidbody is added above a static collider. The first pass creates the body, queues
// the collider, destroys its static record and rebuilds the compound with it; the second pass
// finds the queues empty and returns. Colliders that a rebuild drops are what the further passes
// are for.
void PhysicsRegistry::Flush() {
  // Rebuilding can hand colliders back for placing; a few passes settle every case.
  for (int pass = 0; pass < kMaxFlushPasses; ++pass) {
    if (dirtyBodies_.empty() && dirtyColliders_.empty() && reshape_.empty()) return;
    std::vector<PhysicsObject*> rebuild;
    auto bodies = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (auto& r : bodies) {
      Rigidbody* rb = r.get();
      if (!rb || !rb->world_.value || !rb->isActiveAndEnabled()) continue;
      PhysicsObject* rec = rb->record_.value;
      if (!rec) {
        rec = &CreateBody(*rb);
        // These may be static so far or belong to another body; the collider loop below, in this
        // same pass, checks each against its new place.
        for (Collider* c : rb->gameObject().GetComponentsInChildren<Collider>()) dirtyColliders_.emplace_back(c);
      }
      if (!Contains(rebuild, rec)) rebuild.push_back(rec);
    }
    auto colliders = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (auto& r : colliders) {
      Collider* c = r.get();
      if (!c) continue;
      const Desired d = DesiredFor(*c);
      PhysicsObject* cur = c->record_.value;
      // Repeated entries for a standalone collider end here. One bound for a body can come through
      // again, as its record is set by Rebuild, but Contains keeps the body listed once.
      if (Matches(cur, d)) continue;
      if (cur) {
        // Must come before Destroy, which frees the record this points at.
        c->record_.value = nullptr;
        if (cur->kind == Kind::Body) {
          contacts_.RemoveCollider(*cur, *c, true);
          DropChild(*cur, *c);
          if (!Contains(rebuild, cur)) rebuild.push_back(cur);
        } else {
          Destroy(*cur, true);
        }
      }
      if (d.place == Place::Static || d.place == Place::Trigger) {
        CreateStandalone(*c, d);
      } else if (d.place == Place::Body) {
        PhysicsObject* b = d.rigidbody->record_.value;
        // The new body is an empty compound until Rebuild fills it at the end of the pass.
        if (!b) b = &CreateBody(*d.rigidbody);
        if (!Contains(rebuild, b)) rebuild.push_back(b);
      }
    }
    auto shapes = std::move(reshape_);
    reshape_.clear();
    // Colliders of a body are skipped, since a change of their shape queues the body itself.
    for (auto& r : shapes)
      if (Collider* c = r.get(); c && c->record_.value && c->record_.value->kind != Kind::Body)
        Reshape(*c->record_.value);
    // Runs after all placing, so a body with ten changed colliders is rebuilt once, not ten times.
    for (PhysicsObject* rec : rebuild) Rebuild(*rec);
  }
}

// ---- building records ----

PhysicsObject& PhysicsRegistry::NewRecord(Kind kind) {
  // Records are held by pointer, so their addresses stay put while the list grows; Bullet's user
  // pointers and the components' record_ rely on that.
  auto rec = std::make_unique<PhysicsObject>();
  rec->kind = kind;
  rec->serial = nextSerial_++;
  rec->slot = records_.size();
  if (kind == Kind::Body) {
    rec->bodySlot = bodies_.size();
    bodies_.push_back(rec.get());
  }
  records_.push_back(std::move(rec));
  return *records_.back();
}

// Swaps the last record into the gap, so tearing down n objects takes n steps, not n².
void PhysicsRegistry::Unlist(PhysicsObject& rec) {
  // With records in slots 0 to 4, removing slot 1 moves record 4 there and sets its slot to 1. If
  // rec is itself the last, it is swapped with itself and popped. The lists therefore lose
  // creation order, which lives on in serial.
  if (rec.kind == Kind::Body) {
    PhysicsObject* last = bodies_.back();
    bodies_[rec.bodySlot] = last;
    last->bodySlot = rec.bodySlot;
    bodies_.pop_back();
  }
  const std::size_t slot = rec.slot;
  std::swap(records_[slot], records_.back());
  records_[slot]->slot = slot;
  records_.pop_back();  // frees rec
}

PhysicsObject& PhysicsRegistry::CreateBody(Rigidbody& rb) {
  PhysicsObject& rec = NewRecord(Kind::Body);
  rec.rigidbody = &rb;
  rec.shape = std::make_unique<btCompoundShape>(false, 0);
  const float mass = std::max(rb.mass_, kMinMass);
  rec.inertia = BallInertia(mass);
  // No motion state is given: SyncIn and SyncOut move poses across themselves.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, rec.shape.get(), rec.inertia);
  info.m_friction = kFriction;
  auto body = std::make_unique<btRigidBody>(info);
  body->setUserPointer(&rec);
  const btTransform pose = ObjectPose(rb.transform());
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  rec.object = std::move(body);
  rb.record_.value = &rec;
  ApplyBodyKind(rec);
  // Velocities set before the body existed were kept on the component and are handed over here.
  if (!rb.kinematic_) {
    rec.body()->setLinearVelocity(ToBt(rb.pendingVelocity_));
    rec.body()->setAngularVelocity(ToBt(rb.pendingAngularVelocity_));
  }
  rec.stamp = StampOf(rb.transform());
  rb.transform().Watch(*this);
  AddToWorld(rec);
  return rec;
}

void PhysicsRegistry::CreateStandalone(Collider& c, const Desired& d) {
  const bool trigger = d.place == Place::Trigger;
  PhysicsObject& rec = NewRecord(trigger ? Kind::Trigger : Kind::Static);
  rec.collider = &c;
  rec.rigidbody = trigger ? d.rigidbody : nullptr;
  rec.builtScale = c.transform().lossyScale();
  rec.shape = MakeShape(c.shape(), rec.builtScale);
  auto obj = std::make_unique<btCollisionObject>();
  obj->setCollisionShape(rec.shape.get());
  obj->setUserPointer(&rec);
  obj->setFriction(kFriction);
  // Static for Bullet even when it is a trigger riding a moving body: it is placed by
  // SyncStandalone and not by the simulation.
  int flags = obj->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT;
  if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  obj->setCollisionFlags(flags);
  rec.object = std::move(obj);
  rec.group = trigger ? groups::kTrigger : groups::kStatic;
  rec.mask = trigger ? groups::kTriggerMask : groups::kStaticMask;
  // Placed before it is added, so its first bounds in the broadphase are already the right ones.
  PlaceStandalone(rec);
  rec.stamp = StampOf(c.transform());
  c.transform().Watch(*this);
  // Lets Remove(Rigidbody&) find the triggers riding a body without walking every record.
  if (rec.rigidbody) riders_[rec.rigidbody].push_back(&rec);
  AddToWorld(rec);
  c.record_.value = &rec;
}

// The compound is built anew from the body's colliders as they stand now.
void PhysicsRegistry::Rebuild(PhysicsObject& rec) {
  Rigidbody& rb = *rec.rigidbody;
  Transform& t = rb.transform();
  std::vector<Collider*> members;
  // Colliders attached to a different rigidbody further down are left out; they belong to that
  // body's compound.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>())
    if (c->world_.value && !c->isTrigger() && c->isActiveAndEnabled() && c->attachedRigidbody() == &rb)
      members.push_back(c);
  // A former child that no longer qualifies goes back to the queue, for the next pass or the next
  // Flush to place.
  for (Collider* old : rec.children)
    if (!Contains(members, old) && old->record_.value == &rec) {
      old->record_.value = nullptr;
      dirtyColliders_.emplace_back(old);
    }

  const glm::vec3 origin = t.position();
  const glm::quat invRot = glm::inverse(t.rotation());
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<glm::vec3> centres;
  std::vector<glm::quat> rotations;
  glm::vec3 weighted(0.0f);
  float volume = 0.0f;
  for (Collider* c : members) {
    const Transform& ct = c->transform();
    const glm::vec3 scale = ct.lossyScale();
    const ColliderShape cs = c->shape();
    // The collider's centre in the body's rotated frame, in world units. With an unrotated body at
    // (10, 0, 0) and a collider at (10, 1, 0) with centre (0, 0.5, 0) and scale 2, this is (0, 2,
    // 0).
    const glm::vec3 centre = invRot * (ct.position() + ct.rotation() * (cs.center * scale) - origin);
    const float v = ShapeVolume(cs, scale);
    weighted += centre * v;
    volume += v;
    shapes.push_back(MakeShape(cs, scale));
    centres.push_back(centre);
    rotations.push_back(invRot * ct.rotation());
  }
  // Unless set by hand, the mean of the centres weighted by volume: volumes 3 at height 0 and 1 at
  // height 2 give 0.5. Without volume it is the body's origin.
  const glm::vec3 com = rb.comSet_ ? rb.com_ * t.lossyScale()
                                   : (volume > 0.0f ? weighted / volume : glm::vec3(0.0f));

  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(members.size()));
  // Children are shifted by -com so that the compound's origin, about which Bullet turns the body,
  // is the centre of mass.
  for (std::size_t i = 0; i < members.size(); ++i)
    compound->addChildShape(ToBt(centres[i] - com, rotations[i]), shapes[i].get());

  if (rec.inWorld) RemoveFromWorld(rec);
  btRigidBody* body = rec.body();
  // The body must point at the new compound before the old one is freed by the assignment to
  // rec.shape below.
  body->setCollisionShape(compound.get());
  const float mass = std::max(rb.mass_, kMinMass);
  rec.inertia = BallInertia(mass);
  if (!members.empty()) compound->calculateLocalInertia(mass, rec.inertia);
  rec.shape = std::move(compound);
  rec.childShapes = std::move(shapes);
  // Unwatch the old children before watching the new, or a collider in both lists would end up
  // unwatched.
  UnwatchChildren(rec);
  rec.children = members;
  WatchChildren(rec);
  rec.childStamps.clear();
  for (Collider* c : members) {
    c->record_.value = &rec;
    rec.childStamps.push_back(StampOf(c->transform(), &t));
  }
  rec.com = com;
  ApplyBodyKind(rec);
  const btTransform pose = ObjectPose(t) * Offset(com);
  body->setWorldTransform(pose);
  body->setInterpolationWorldTransform(pose);
  rec.stamp = StampOf(t);
  AddToWorld(rec);
  if (!rb.kinematic_) body->activate(true);
}

void PhysicsRegistry::Reshape(PhysicsObject& rec) {
  const bool wasIn = rec.inWorld;
  // Leaving the world drops Bullet's cached pairs for the object, which were made for the old
  // shape.
  if (wasIn) RemoveFromWorld(rec);
  rec.builtScale = rec.collider->transform().lossyScale();
  auto shape = MakeShape(rec.collider->shape(), rec.builtScale);
  rec.object->setCollisionShape(shape.get());
  rec.shape = std::move(shape);
  PlaceStandalone(rec);
  if (wasIn) AddToWorld(rec);
}

// Bullet removes a compound child by moving the last child into its slot; mirror that.
void PhysicsRegistry::DropChild(PhysicsObject& rec, Collider& c) {
  auto it = std::find(rec.children.begin(), rec.children.end(), &c);
  if (it == rec.children.end()) return;
  // Dropping B from A, B, C, D leaves A, D, C in all three lists and in the compound, so index i
  // still means the same child everywhere. The shape leaves the compound before pop_back frees it.
  const std::size_t i = static_cast<std::size_t>(it - rec.children.begin());
  static_cast<btCompoundShape*>(rec.shape.get())->removeChildShapeByIndex(static_cast<int>(i));
  const std::size_t last = rec.children.size() - 1;
  std::swap(rec.children[i], rec.children[last]);
  std::swap(rec.childShapes[i], rec.childShapes[last]);
  std::swap(rec.childStamps[i], rec.childStamps[last]);
  c.transform().Unwatch();
  rec.children.pop_back();
  rec.childShapes.pop_back();
  rec.childStamps.pop_back();
}

void PhysicsRegistry::WatchChildren(PhysicsObject& rec) {
  for (Collider* c : rec.children) c->transform().Watch(*this);
}

void PhysicsRegistry::UnwatchChildren(PhysicsObject& rec) {
  for (Collider* c : rec.children) c->transform().Unwatch();
}

// Contacts and sleepers are dealt with first, while the object still has its serial, shape and
// pose. Unlist frees rec, so neither it nor a reference to it may be used after this call.
void PhysicsRegistry::Destroy(PhysicsObject& rec, bool deliver) {
  contacts_.Remove(rec, deliver);
  WakeTouching(*rec.object);
  RemoveFromWorld(rec);
  if (rec.kind == Kind::Body) {
    UnwatchChildren(rec);
    rec.rigidbody->transform().Unwatch();
  } else {
    rec.collider->transform().Unwatch();
  }
  if (rec.kind == Kind::Trigger && rec.rigidbody)
    if (auto it = riders_.find(rec.rigidbody); it != riders_.end()) {
      std::erase(it->second, &rec);
      if (it->second.empty()) riders_.erase(it);
    }
  Unlist(rec);
}

// ---- world membership ----

void PhysicsRegistry::ApplyBodyKind(PhysicsObject& rec) {
  // Call this while the body is out of the world: the group and mask set at the end take effect
  // when AddToWorld next runs.
  btRigidBody* body = rec.body();
  const Rigidbody& rb = *rec.rigidbody;
  const int flags = body->getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (rb.kinematic_) {
    body->setMassProps(0, btVector3(0, 0, 0));
    // setMassProps(0) marks the body static; a kinematic body must not be.
    body->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
  } else {
    body->setCollisionFlags(flags);
    body->setMassProps(std::max(rb.mass_, kMinMass), rec.inertia);
  }
  body->updateInertiaTensor();
  body->setDamping(std::clamp(rb.drag_, 0.0f, 1.0f), std::clamp(rb.angularDrag_, 0.0f, 1.0f));
  body->setSleepingThresholds(rb.sleepLinear_, rb.sleepAngular_);
  if (rb.useGravity_) {
    body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(world_.getGravity());
  } else {
    // Without this flag, adding the body to the world would give it the world's gravity again.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setGravity(btVector3(0, 0, 0));
  }
  const int vehicle = rec.vehicle ? groups::kVehicle : 0;
  rec.group = (rb.kinematic_ ? groups::kKinematic : groups::kDynamic) | vehicle;
  rec.mask = rb.kinematic_ ? groups::kKinematicMask : groups::kDynamicMask;
}

void PhysicsRegistry::AddToWorld(PhysicsObject& rec) {
  if (rec.inWorld) return;
  if (btRigidBody* body = rec.body()) {
    world_.addRigidBody(body, rec.group, rec.mask);
    const bool kinematic = rec.rigidbody->kinematic_;
    // A kinematic body must not fall asleep between moves. One that has turned dynamic gets the
    // normal state back, so that it can sleep again.
    if (kinematic) body->forceActivationState(DISABLE_DEACTIVATION);
    else if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
    rec.actionsInWorld = !kinematic;
    if (rec.actionsInWorld)
      for (auto& a : rec.actions) world_.addAction(a.get());
  } else {
    world_.addCollisionObject(rec.object.get(), rec.group, rec.mask);
    // Never-moving objects sleep, so the world does not refresh their bounds every step;
    // SyncIn refreshes them when they are moved.
    rec.object->forceActivationState(ISLAND_SLEEPING);
  }
  rec.inWorld = true;
}

void PhysicsRegistry::RemoveFromWorld(PhysicsObject& rec) {
  if (!rec.inWorld) return;
  // Goes by what was really added, not by kinematic_, which may already have changed since the
  // body entered the world.
  if (rec.actionsInWorld)
    for (auto& a : rec.actions) world_.removeAction(a.get());
  rec.actionsInWorld = false;
  if (btRigidBody* body = rec.body())
    world_.removeRigidBody(body);
  else
    world_.removeCollisionObject(rec.object.get());
  rec.inWorld = false;
}

void PhysicsRegistry::PlaceStandalone(PhysicsObject& rec) {
  const Transform& t = rec.collider->transform();
  // Uses builtScale, so set that first when the scale changes. A centre of (0, 1, 0) at scale 2
  // lies 2 along the object's own up axis.
  const glm::vec3 centre = rec.collider->shape().center * rec.builtScale;
  rec.object->setWorldTransform(ToBt(t.position() + t.rotation() * centre, t.rotation()));
  // These objects sleep, so the world would go on using their old bounds without this call.
  if (rec.inWorld) world_.updateSingleAabb(rec.object.get());
}

// Sleeping bodies resting on something that moves or goes away must wake up. The broadphase
// finds them by their bounds, without walking every contact or record of the world.
void PhysicsRegistry::WakeTouching(const btCollisionObject& obj) {
  struct Waker final : btBroadphaseAabbCallback {
    const btCollisionObject* self = nullptr;
    btVector3 lo, hi;
    bool process(const btBroadphaseProxy* proxy) override {
      auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
      // Returning true tells the broadphase to go on with the next proxy.
      if (!other || other == self || other->isStaticOrKinematicObject()) return true;
      const PhysicsObject* rec = PhysicsObject::Of(other);
      // A car stands on rays, not contacts: its wheels reach kWheelReach below its body.
      btVector3 oLo = proxy->m_aabbMin;
      if (rec && rec->vehicle) oLo.setY(oLo.y() - kWheelReach);
      if (TestAabbAgainstAabb2(lo, hi, oLo, proxy->m_aabbMax)) other->activate(true);
      return true;
    }
  } waker;
  waker.self = &obj;
  obj.getCollisionShape()->getAabb(obj.getWorldTransform(), waker.lo, waker.hi);
  // The search box is raised to fetch cars standing above, and process then tests exactly. With
  // the object's top at 0.5, a car body at 1.2 is found (the search reaches 1.5) and, lowered to
  // 0.2, woken; a crate at 1.2 is found too but left asleep.
  world_.getBroadphase()->aabbTest(waker.lo, waker.hi + btVector3(0, kWheelReach, 0), waker);
}

// ---- per-step sync ----

void PhysicsRegistry::TransformMoved(Transform& t) { moved_.emplace_back(&t); }

void PhysicsRegistry::SyncIn() {
  // Scratch lists that keep their storage: this runs every step.
  static thread_local std::vector<PhysicsObject*> rebuild;
  static thread_local std::vector<Ref<Transform>> moved;
  rebuild.clear();
  moved.clear();
  // Swapping hands the notes over and leaves moved_ with the emptied buffer, so neither list has
  // to allocate again.
  moved.swap(moved_);
  for (const Ref<Transform>& r : moved) {
    Transform* t = r.get();
    if (!t || !t->TakeMoveNote()) continue;
    const GameObject& go = t->gameObject();
    if (Rigidbody* rb = go.GetComponent<Rigidbody>(); rb && rb->record_.value) SyncBody(*rb->record_.value);
    for (const auto& component : go.components()) {
      auto* c = ComponentCast<Collider>(component.get());
      if (!c) continue;
      PhysicsObject* rec = c->record_.value;
      if (!rec) continue;
      if (rec->kind != Kind::Body) SyncStandalone(*rec);
      else if (!Contains(rebuild, rec) && ChildMoved(*rec)) rebuild.push_back(rec);
    }
  }
  for (PhysicsObject* rec : rebuild) Rebuild(*rec);
}

// Poses are compared relative to the body: a child carried along by a driving car has not moved,
// one slid along the car's side has.
bool PhysicsRegistry::ChildMoved(const PhysicsObject& rec) {
  const Transform& t = rec.rigidbody->transform();
  for (std::size_t i = 0; i < rec.children.size(); ++i)
    if (StampOf(rec.children[i]->transform(), &t) != rec.childStamps[i]) return true;
  return false;
}

void PhysicsRegistry::SyncBody(PhysicsObject& rec) {
  Transform& t = rec.rigidbody->transform();
  const TransformStamp s = StampOf(t);
  if (s == rec.stamp) return;  // written back by SyncOut
  rec.stamp = s;
  btRigidBody* body = rec.body();
  const btTransform pose = ObjectPose(t) * Offset(rec.com);
  body->setWorldTransform(pose);
  // A kinematic body's velocity is worked out from its move; a dynamic one was teleported.
  if (!rec.rigidbody->kinematic_) {
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
  }
}

void PhysicsRegistry::SyncStandalone(PhysicsObject& rec) {
  const Transform& t = rec.collider->transform();
  const TransformStamp s = StampOf(t);
  if (s == rec.stamp) return;
  // A new parent can mean a different rigidbody, so Flush checks its place again; until then it is
  // moved as it is.
  if (s.parent != rec.stamp.parent) dirtyColliders_.emplace_back(rec.collider);
  rec.stamp = s;
  WakeTouching(*rec.object);  // what rested on it where it was
  if (t.lossyScale() != rec.builtScale)
    Reshape(rec);
  else
    PlaceStandalone(rec);
  // A second time, for the bodies it touches in its new place.
  WakeTouching(*rec.object);
}

void PhysicsRegistry::SyncOut() {
  for (PhysicsObject* up : bodies_) {
    PhysicsObject& rec = *up;
    if (rec.rigidbody->kinematic_) continue;
    btRigidBody* body = rec.body();
    // A sleeping body has not moved, so its transform needs no write.
    if (!body->isActive()) continue;
    // Undoes the shift to the centre of mass: an upright body at height 2 with com (0, 0.5, 0)
    // puts its object at 1.5.
    const btTransform pose = body->getWorldTransform() * Offset(-rec.com);
    Transform& t = rec.rigidbody->transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), glm::normalize(ToGlm(pose.getRotation())));
    // Stamped after the write, so the next SyncIn sees the same stamp and does not take the
    // simulated move for a teleport.
    rec.stamp = StampOf(t);
  }
}

// Must run before the step, as the solver changes these velocities on impact.
void PhysicsRegistry::NoteVelocities() {
  for (PhysicsObject* rec : bodies_) rec->velocityBefore = rec->body()->getLinearVelocity();
}

// ---- vehicles ----

PhysicsObject* PhysicsRegistry::RecordOf(const Rigidbody& rb) const { return rb.record_.value; }

// Does nothing until the body has a record. The body is taken out and added again so that the new
// group counts; its pose and velocities stay.
void PhysicsRegistry::SetVehicle(Rigidbody& rb, bool vehicle) {
  PhysicsObject* rec = rb.record_.value;
  if (!rec || rec->vehicle == vehicle) return;
  rec->vehicle = vehicle;
  const bool wasIn = rec->inWorld;
  RemoveFromWorld(*rec);
  ApplyBodyKind(*rec);
  if (wasIn) AddToWorld(*rec);
}

void PhysicsRegistry::AttachAction(PhysicsObject& rec, std::unique_ptr<btActionInterface> action) {
  // If the body is out of the world or kinematic, the action is just stored, and AddToWorld
  // registers it when the body next enters as a dynamic one.
  if (rec.actionsInWorld) world_.addAction(action.get());
  rec.actions.push_back(std::move(action));
}

void PhysicsRegistry::DetachAction(PhysicsObject& rec, const btActionInterface* action) {
  auto it = std::find_if(rec.actions.begin(), rec.actions.end(),
                         [&](auto& a) { return a.get() == action; });
  if (it == rec.actions.end()) return;
  // Taken out of the world before erase frees it, or the world would step a dead action.
  if (rec.actionsInWorld) world_.removeAction(it->get());
  rec.actions.erase(it);
}

}  // namespace parkade
