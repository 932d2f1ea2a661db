#pragma once
// PhysicsRegistry: keeps the Bullet world's objects in step with the Rigidbody and Collider
// components. Internal to platform/physics (PhysicsWorld owns one).
//
// When things change:
//   removals (a collider or body disabled, destroyed, or a collider switched to a trigger)
//     take effect at once, so their trigger and contact exits are heard immediately;
//   additions and rebuilds (enabled colliders and bodies, new shapes, parent changes) are
//     queued and built together by Flush(), before the next step or query.
// Each step SyncIn() moves static, trigger and kinematic objects whose transforms moved, and
// teleports dynamic bodies moved from code; SyncOut() writes dynamic poses back. The registry
// watches the transforms its objects stand on and hears of their moves, so a step costs what
// moved, not what stands still (a city's thousands of buildings).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/PhysicsObject.h"
#include "platform/scene/Ref.h"

class btDiscreteDynamicsWorld;

namespace parkade {

class Collider;
class ContactTracker;
class Rigidbody;

class PhysicsRegistry final : private TransformObserver {
 public:
  PhysicsRegistry(btDiscreteDynamicsWorld& world, ContactTracker& contacts);
  ~PhysicsRegistry();
  PhysicsRegistry(const PhysicsRegistry&) = delete;
  PhysicsRegistry& operator=(const PhysicsRegistry&) = delete;

  void Add(Collider& c);
  void Remove(Collider& c, bool deliver);
  void ShapeChanged(Collider& c);
  void TriggerChanged(Collider& c);
  void Add(Rigidbody& rb);
  void Remove(Rigidbody& rb, bool deliver);
  void KinematicChanged(Rigidbody& rb);
  void MassChanged(Rigidbody& rb);

  void Flush();
  void SyncIn();
  void SyncOut();
  void NoteVelocities();  // just before a step

  PhysicsObject* RecordOf(const Rigidbody& rb) const;
  void SetVehicle(Rigidbody& rb, bool vehicle);
  void AttachAction(PhysicsObject& rec, std::unique_ptr<btActionInterface> action);
  void DetachAction(PhysicsObject& rec, const btActionInterface* action);

  std::size_t objectCount() const { return records_.size(); }

 private:
  enum class Place { None, Static, Trigger, Body };
  struct Desired {
    Place place = Place::None;
    Rigidbody* rigidbody = nullptr;
  };

  static Desired DesiredFor(const Collider& c);
  static bool Matches(const PhysicsObject* rec, const Desired& d);
  PhysicsObject& NewRecord(PhysicsObject::Kind kind);
  PhysicsObject& CreateBody(Rigidbody& rb);
  void CreateStandalone(Collider& c, const Desired& d);
  void Rebuild(PhysicsObject& rec);
  void Reshape(PhysicsObject& rec);
  void DropChild(PhysicsObject& rec, Collider& c);
  void Destroy(PhysicsObject& rec, bool deliver);
  void AddToWorld(PhysicsObject& rec);
  void RemoveFromWorld(PhysicsObject& rec);
  void ApplyBodyKind(PhysicsObject& rec);
  void PlaceStandalone(PhysicsObject& rec);
  void WakeTouching(const btCollisionObject& obj);
  void MarkBody(Rigidbody& rb);
  void TransformMoved(Transform& t) override;
  void SyncBody(PhysicsObject& rec);
  void SyncStandalone(PhysicsObject& rec);
  static bool ChildMoved(const PhysicsObject& rec);
  void WatchChildren(PhysicsObject& rec);
  void UnwatchChildren(PhysicsObject& rec);
  void Unlist(PhysicsObject& rec);

  btDiscreteDynamicsWorld& world_;
  ContactTracker& contacts_;
  std::vector<std::unique_ptr<PhysicsObject>> records_;  // rec->slot is its index
  std::vector<PhysicsObject*> bodies_;                   // rec->bodySlot is its index
  std::unordered_map<const Rigidbody*, std::vector<PhysicsObject*>> riders_;  // triggers on a body
  std::vector<Ref<Transform>> moved_;                    // watched transforms moved since SyncIn
  std::uint32_t nextSerial_ = 1;
  std::vector<Ref<Rigidbody>> dirtyBodies_;     // to create, or to rebuild
  std::vector<Ref<Collider>> dirtyColliders_;   // to place
  std::vector<Ref<Collider>> reshape_;          // standalone colliders with a new size
};

}  // namespace parkade
