#pragma once
// ContactTracker: turns Bullet's contact manifolds into the game's contact events.
//
// After each step it reads every manifold, keeps one pair per two world objects (a body made
// of several colliders touches a wall, or enters a trigger, once) and compares with the pairs
// of the previous step:
//
//   pair now touching, not before     enter (OnCollisionEnter / OnTriggerEnter)
//   touching before and now           stay  (OnTriggerStay, triggers only)
//   touching before, not now          exit  (OnCollisionExit / OnTriggerExit)
//   one side removed while touching   exit, at once (a collider disabled or destroyed, its
//                                     object deactivated, a body switched off)
//
// A pair starts touching at a contact distance of kEnterDistance and keeps touching up to
// kKeepDistance, so a car resting against a wall is one touch, not a flicker of them.
// Events are queued and delivered outside Bullet, in pair order (creation order of the two
// objects), so two identical runs hear the same events in the same order. Handlers may
// disable colliders or start routines: events they cause join the queue being delivered.
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Ref.h"

class btDispatcher;
class btPersistentManifold;

namespace parkade {

class Collider;
class Rigidbody;
struct PhysicsObject;

class ContactTracker {
 public:
  static constexpr float kEnterDistance = 0.002f;
  static constexpr float kKeepDistance = 0.015f;

  void Update(btDispatcher& dispatcher);
  // `obj` leaves the world: its pairs end now (exits queued when `deliver`).
  void Remove(const PhysicsObject& obj, bool deliver);
  // One collider of a body goes: the pairs it was touching with end now. If the body's other
  // colliders still touch, the next step starts a new touch.
  void RemoveCollider(const PhysicsObject& body, const Collider& c, bool deliver);
  // Delivers the queued events. A call made while delivering returns at once; what it
  // queued is delivered by the outer call.
  void Deliver();
  std::size_t pairCount() const { return pairs_.size() - gone_; }

 private:
  enum class Type { CollisionEnter, CollisionExit, TriggerEnter, TriggerStay, TriggerExit };
  struct Side {
    std::uint32_t serial = 0;
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
  };
  struct Pair {
    std::uint64_t key = 0;
    bool trigger = false;
    Side a, b;  // a has the lower serial
    glm::vec3 point{0.0f};
    glm::vec3 normalOnA{0.0f};  // from b towards a
    glm::vec3 relVelocity{0.0f};  // a's velocity minus b's
    float distance = 0.0f;
    bool gone = false;  // ended by a removal; dropped at the next update
  };
  struct Event {
    Type type;
    Pair pair;
  };

  static bool Candidate(const btPersistentManifold& m, Pair& out);
  template <class Match>
  void End(std::uint32_t serial, bool deliver, Match match);
  void Queue(Type type, const Pair& p) { queue_.push_back({type, p}); }
  static void DeliverOne(const Event& e);
  static void Notify(const Event& e, const Side& self, const Side& other, float sign);

  std::vector<Pair> pairs_;  // touching pairs, sorted by key
  // (serial, index in pairs_) for both sides of every pair, built when first needed after an
  // update, so removing n objects takes n lookups rather than n walks over every pair.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> bySerial_;
  bool indexed_ = false;
  std::size_t gone_ = 0;
  std::vector<Pair> scratch_;
  std::vector<Event> queue_;
  bool delivering_ = false;
};

}  // namespace parkade
