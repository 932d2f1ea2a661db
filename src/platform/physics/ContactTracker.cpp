/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls on behaviours. Update reduces
 * the manifolds to one candidate per pair of objects and merges them with the pairs of the step
 * before, queueing an event for each difference. Remove and RemoveCollider end pairs between
 * updates, and Deliver works through the queue, telling both sides. The merge relies on both lists
 * being sorted by key.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>

#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

// The first serial fills the high half, so 2 and 7 give 0x0000000200000007. Candidate passes the
// smaller one first, which gives a pair the same key whichever body Bullet lists first.
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

Collider* ColliderOf(const PhysicsObject& o, int childIndex) {
  if (o.kind != PhysicsObject::Kind::Body) return o.collider;
  if (o.children.empty()) return nullptr;
  // An index that names no child falls back to the first collider, so the contact is still
  // reported.
  if (childIndex < 0 || childIndex >= static_cast<int>(o.children.size())) return o.children.front();
  return o.children[static_cast<std::size_t>(childIndex)];
}

// The velocity a body came in with: after the step the solver has already stopped it.
glm::vec3 VelocityOf(const PhysicsObject& o) {
  if (o.kind == PhysicsObject::Kind::Body) return ToGlm(o.velocityBefore);
  return o.rigidbody ? o.rigidbody->velocity() : glm::vec3(0.0f);
}

}  // namespace

bool ContactTracker::Candidate(const btPersistentManifold& m, Pair& out) {
  const int n = m.getNumContacts();
  if (n == 0) return false;
  const PhysicsObject* r0 = PhysicsObject::Of(m.getBody0());
  const PhysicsObject* r1 = PhysicsObject::Of(m.getBody1());
  if (!r0 || !r1) return false;
  // Distances are negative where the shapes overlap, so the smallest one marks the deepest point.
  int best = 0;
  for (int i = 1; i < n; ++i)
    if (m.getContactPoint(i).getDistance() < m.getContactPoint(best).getDistance()) best = i;
  const btManifoldPoint& pt = m.getContactPoint(best);

  // Side a is the one with the lower serial; child indices, normal and velocity all follow the
  // same swap.
  const bool swap = r1->serial < r0->serial;
  const PhysicsObject& a = swap ? *r1 : *r0;
  const PhysicsObject& b = swap ? *r0 : *r1;
  const int indexA = swap ? pt.m_index1 : pt.m_index0;
  const int indexB = swap ? pt.m_index0 : pt.m_index1;
  out.key = KeyOf(a.serial, b.serial);
  out.trigger = a.kind == PhysicsObject::Kind::Trigger || b.kind == PhysicsObject::Kind::Trigger;
  out.a = {a.serial, ColliderOf(a, indexA), a.rigidbody};
  out.b = {b.serial, ColliderOf(b, indexB), b.rigidbody};
  out.distance = pt.getDistance();
  out.point = ToGlm((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
  // Bullet's normal on B points from B towards A (body0 is A in the manifold's terms).
  const glm::vec3 n0 = ToGlm(pt.m_normalWorldOnB);
  out.normalOnA = swap ? -n0 : n0;
  out.relVelocity = VelocityOf(a) - VelocityOf(b);
  return out.a.collider && out.b.collider;
}

void ContactTracker::Update(btDispatcher& dispatcher) {
  // Ended pairs must go before the merge, or they would count as still touching and could exit a
  // second time. Erasing keeps the key order.
  if (gone_ > 0) std::erase_if(pairs_, [](const Pair& p) { return p.gone; });
  gone_ = 0;
  indexed_ = false;
  scratch_.clear();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    Pair p;
    if (Candidate(*dispatcher.getManifoldByIndexInternal(i), p)) scratch_.push_back(p);
  }
  // One candidate per pair: the closest point over the pair's manifolds (compound children).
  std::sort(scratch_.begin(), scratch_.end(), [](const Pair& x, const Pair& y) {
    // The closest candidate of a key sorts first and std::unique keeps the first: of distances
    // 0.01 and -0.02, the latter stays.
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                             [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 scratch_.end());

  std::vector<Pair> next;
  next.reserve(scratch_.size());
  // Both lists are walked in key order. With old keys 3, 5, 8 and touching candidates 5, 9, the
  // walk queues an exit for 3, keeps 5, then queues an exit for 8 and an enter for 9.
  auto prev = pairs_.begin();
  for (const Pair& c : scratch_) {
    while (prev != pairs_.end() && prev->key < c.key) {
      Queue(prev->trigger ? Type::TriggerExit : Type::CollisionExit, *prev);
      ++prev;
    }
    const bool wasTouching = prev != pairs_.end() && prev->key == c.key;
    // A pair that already touches is held to its own limit, kKeepDistance. A new trigger pair
    // needs a distance of 0 or less, a new solid pair kEnterDistance or less.
    const float limit = wasTouching ? kKeepDistance : (c.trigger ? 0.0f : kEnterDistance);
    const bool touching = c.distance <= limit;
    if (touching) {
      // The fresh candidate replaces the old pair, so an exit later reports the point, normal and
      // velocity of the last step in touch. Solid pairs get no event while they stay in touch.
      next.push_back(c);
      if (!wasTouching) Queue(c.trigger ? Type::TriggerEnter : Type::CollisionEnter, c);
      else if (c.trigger) Queue(Type::TriggerStay, c);
    } else if (wasTouching) {
      Queue(prev->trigger ? Type::TriggerExit : Type::CollisionExit, *prev);
    }
    if (wasTouching) ++prev;
  }
  for (; prev != pairs_.end(); ++prev) Queue(prev->trigger ? Type::TriggerExit : Type::CollisionExit, *prev);
  pairs_ = std::move(next);
}

// Ends the pairs of `serial` that `match` picks, in pair order.
template <class Match>
void ContactTracker::End(std::uint32_t serial, bool deliver, Match match) {
  // The index is built on the first removal after an Update and reused by the following ones. Each
  // pair is listed under both serials, and its position stays valid because pairs are only marked
  // as gone here, not erased.
  if (!indexed_) {
    bySerial_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
      bySerial_.emplace_back(pairs_[i].a.serial, static_cast<std::uint32_t>(i));
      bySerial_.emplace_back(pairs_[i].b.serial, static_cast<std::uint32_t>(i));
    }
    std::sort(bySerial_.begin(), bySerial_.end());
    indexed_ = true;
  }
  // Position 0 is the lowest possible, so this finds the first entry of `serial`, or the end of
  // its place when it has none.
  auto it = std::lower_bound(bySerial_.begin(), bySerial_.end(), std::pair<std::uint32_t, std::uint32_t>{serial, 0});
  for (; it != bySerial_.end() && it->first == serial; ++it) {
    Pair& p = pairs_[it->second];
    // A pair reached again from its other side is skipped, so its exit is queued once.
    if (p.gone || !match(p)) continue;
    if (deliver) Queue(p.trigger ? Type::TriggerExit : Type::CollisionExit, p);
    p.gone = true;
    ++gone_;
  }
}

void ContactTracker::Remove(const PhysicsObject& obj, bool deliver) {
  End(obj.serial, deliver, [](const Pair&) { return true; });
}

void ContactTracker::RemoveCollider(const PhysicsObject& body, const Collider& c, bool deliver) {
  End(body.serial, deliver, [&](const Pair& p) {
    return (p.a.serial == body.serial && p.a.collider.get() == &c) ||
           (p.b.serial == body.serial && p.b.collider.get() == &c);
  });
}

void ContactTracker::Deliver() {
  // A handler may lead back here; the outer loop reads the queue's size afresh each time and takes
  // the new events too.
  if (delivering_) return;
  delivering_ = true;
  for (std::size_t i = 0; i < queue_.size(); ++i) {
    const Event e = queue_[i];  // a copy: handlers may queue more and grow the vector
    DeliverOne(e);
  }
  queue_.clear();
  delivering_ = false;
}

void ContactTracker::DeliverOne(const Event& e) {
  // Either collider may have gone since the event was queued, and the handlers of side a may
  // remove one too, hence the second check.
  if (!e.pair.a.collider || !e.pair.b.collider) return;
  Notify(e, e.pair.a, e.pair.b, 1.0f);
  if (!e.pair.a.collider || !e.pair.b.collider) return;
  Notify(e, e.pair.b, e.pair.a, -1.0f);
}

// Every behaviour on the side's collider object and on its body's object hears the event.
void ContactTracker::Notify(const Event& e, const Side& self, const Side& other, float sign) {
  GameObject* targets[2] = {&self.collider->gameObject(),
                            self.rigidbody ? &self.rigidbody->gameObject() : nullptr};
  // A collider on the body's own object would otherwise hear the event twice.
  if (targets[1] == targets[0]) targets[1] = nullptr;
  Collider& otherCollider = *other.collider;
  Collision c;
  c.gameObject = &otherCollider.gameObject();
  c.collider = &otherCollider;
  c.rigidbody = other.rigidbody.get();
  c.point = e.pair.point;
  // Stored values are seen from side a: a normal of (0, 1, 0) reaches side b as (0, -1, 0), and
  // the velocity is negated alike.
  c.normal = e.pair.normalOnA * sign;
  c.relativeVelocity = e.pair.relVelocity * sign;
  for (GameObject* g : targets) {
    if (!g || !g->activeInHierarchy()) continue;
    Ref<GameObject> alive(g);
    // Components added by a handler lie past `count` and miss this event. The loop also ends if
    // the object dies or its list shrinks.
    const std::size_t count = g->components().size();
    for (std::size_t i = 0; i < count && alive && i < g->components().size(); ++i) {
      auto* b = dynamic_cast<Behaviour*>(g->components()[i].get());
      if (!b || !b->isActiveAndEnabled() || !other.collider) continue;
      switch (e.type) {
        case Type::CollisionEnter: b->OnCollisionEnter(c); break;
        case Type::CollisionExit: b->OnCollisionExit(c); break;
        case Type::TriggerEnter: b->OnTriggerEnter(otherCollider); break;
        case Type::TriggerStay: b->OnTriggerStay(otherCollider); break;
        case Type::TriggerExit: b->OnTriggerExit(otherCollider); break;
      }
    }
  }
}

}  // namespace parkade
