/*
 * Finds the nearest thing a segment hits, in two passes. Cast lets the broadphase collect the
 * objects whose bounds the segment crosses, then Consider tests each one's shape against the best
 * hit so far: it walks into compounds, intersects boxes itself and leaves other shapes to Bullet.
 * Distances are fractions of the segment, 0 at the start and 1 at the end, and a later candidate
 * wins only when strictly nearer. Casts on one thread share the candidate list, so one must end
 * before the next begins.
 */
#include "platform/physics/RayCaster.h"

#include <vector>

namespace parkade {

namespace {

// The objects whose bounds the segment crosses, in broadphase order.
struct Gather final : btBroadphaseRayCallback {
  Gather(const btVector3& from, const btVector3& to, int mask, int skip) : objects(Scratch()), mask_(mask), skip_(skip) {
    objects.clear();
    const btVector3 dir = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      // An axis the segment does not move along gets a huge inverse in place of a division by
      // zero.
      m_rayDirectionInverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if ((proxy->m_collisionFilterGroup & mask_) && !(proxy->m_collisionFilterGroup & skip_))
      objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
  // Kept between casts: every wheel casts every step.
  static std::vector<const btCollisionObject*>& Scratch() {
    static thread_local std::vector<const btCollisionObject*> kept;
    return kept;
  }
  std::vector<const btCollisionObject*>& objects;

 private:
  int mask_, skip_;
};

// Slab test in the box's frame; a segment starting inside the box does not hit it.
bool RayBox(const btBoxShape& box, const btTransform& t, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
  const btTransform inv = t.inverse();
  // Both ends go into the box's frame; a fraction along the segment is the same there as in the
  // world.
  const btVector3 a = inv * from, d = inv * to - a;
  const btVector3 half = box.getHalfExtentsWithMargin();
  btScalar enter = 0, leave = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(d[i]) < btScalar(1e-12)) {
      if (a[i] < -half[i] || a[i] > half[i]) return false;
      continue;
    }
    // With half 1, a -3 and d 10 the slab is entered at 0.2 and left at 0.4, through the face at
    // -1. With d negative the two times come out swapped, and the entry face is the one at +1.
    btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
    btScalar s = -1;
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      side = s;
    }
    leave = btMin(leave, t1);
    // A box behind the start ends here: with half 1, a 3 and d 10, leave is -0.2, below enter at
    // 0.
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // started inside
  btVector3 n(0, 0, 0);
  n[axis] = side;
  fraction = enter;
  normal = t.getBasis() * n;
  return true;
}

struct Closest final : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
  int child = -1;
};

void Consider(const btCollisionObject* obj, const btCollisionShape* shape, const btTransform& t, int child,
              const btVector3& from, const btVector3& to, RayHitInfo& best) {
  btScalar f;
  btVector3 n;
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    if (RayBox(*static_cast<const btBoxShape*>(shape), t, from, to, f, n) && f < best.fraction)
      best = {obj, child, f, n};
    return;
  }
  if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
      Consider(obj, compound->getChildShape(i), t * compound->getChildTransform(i), i, from, to, best);
    return;
  }
  Closest ray(from, to);
  // Starting from the best fraction makes Bullet drop hits farther than the one already held.
  ray.m_closestHitFraction = best.fraction;
  btTransform rf(btMatrix3x3::getIdentity(), from), rt(btMatrix3x3::getIdentity(), to);
  btCollisionWorld::rayTestSingle(rf, rt, const_cast<btCollisionObject*>(obj), shape, t, ray);
  if (ray.hasHit() && ray.m_closestHitFraction < best.fraction)
    best = {obj, child >= 0 ? child : ray.child, ray.m_closestHitFraction, ray.m_hitNormalWorld.normalized()};
}

}  // namespace

bool RayCaster::Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask, int skipGroups,
                     RayHitInfo& hit) {
  // Gather normalizes the direction, so a segment under a millionth of a metre is turned away
  // first.
  if ((to - from).length2() < btScalar(1e-12)) return false;
  Gather gather(from, to, mask, skipGroups);
  world.getBroadphase()->rayTest(from, to, gather);
  RayHitInfo best;
  best.fraction = 1;
  for (const btCollisionObject* obj : gather.objects)
    Consider(obj, obj->getCollisionShape(), obj->getWorldTransform(), -1, from, to, best);
  // On a miss the caller's hit is left as it was.
  if (!best.object) return false;
  hit = best;
  return true;
}

}  // namespace parkade
