#pragma once
// TransformStamp: a cheap fingerprint of where a transform stands. Every local change bumps a
// transform's version, so the sum of the versions up its parent chain changes whenever the
// object or any parent moves, and the parent pointer catches a re-parenting. Physics compares
// stamps each step instead of recomputing world poses of objects that never move.
#include <cstdint>

#include "platform/scene/Transform.h"

namespace parkade {

struct TransformStamp {
  std::uint64_t sum = ~std::uint64_t{0};
  const Transform* parent = nullptr;
  int depth = -1;
  bool operator==(const TransformStamp&) const = default;
};

// Up the chain from `t`, stopping before `stop` (null: up to the root).
inline TransformStamp StampOf(const Transform& t, const Transform* stop = nullptr) {
  TransformStamp s{0, t.parent(), 0};
  for (const Transform* p = &t; p && p != stop; p = p->parent()) {
    s.sum += p->version();
    ++s.depth;
  }
  return s;
}

}  // namespace parkade
