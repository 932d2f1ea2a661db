#pragma once
// RayCaster: the closest hit along a segment, for the wheel rays and for queries.
//
// Bullet's own ray test finds box hits iteratively in single precision, which goes wrong on
// the large boxes levels are built from (a 1000 m ground box is off by 20 cm; at 2000 m rays
// miss it), so boxes, alone or in a compound, are intersected exactly here. The broadphase
// picks the candidates; other shapes go through Bullet's test.
#include <btBulletDynamicsCommon.h>

namespace parkade {

struct RayHitInfo {
  const btCollisionObject* object = nullptr;
  int childIndex = -1;  // the compound child hit, -1 for a plain shape
  btScalar fraction = 1;
  btVector3 normal{0, 0, 0};
};

class RayCaster {
 public:
  // `mask`: the groups the ray may hit; `skipGroups`: groups it never hits (car chassis).
  static bool Cast(btCollisionWorld& world, const btVector3& from, const btVector3& to, int mask,
                   int skipGroups, RayHitInfo& hit);
};

}  // namespace parkade
