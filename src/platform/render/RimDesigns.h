#pragma once
// RimDesigns: the ten wheel designs of the garage. The rim textures are painted from them,
// and the wheels' spoke meshes are built from the same numbers, so paint and shape agree.
#include <cstdint>

namespace parkade {

struct RimDesign {
  int spokes;
  float spokeWidth;  // radians at the hub
  std::uint32_t face, spoke, lip;
  bool twisted;      // spokes curve as they leave the hub
};

struct RimDesigns {
  static constexpr int kCount = 10;
  // The angle a twisted spoke has turned by at `r` (0 hub .. 1 the disc's edge).
  static constexpr float kTwist = 0.8f;
  static const RimDesign& Get(int index);
};

}  // namespace parkade
