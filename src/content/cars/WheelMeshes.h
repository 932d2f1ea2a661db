#pragma once
// WheelMeshes: the tyre and the ten rims, in the unit frame of Mesh::Cylinder (diameter 1
// and width 1 along +Y), so a wheel scales them by its diameter and width. The rim's face
// looks along +Y (a wheel on the right side of a car mirrors it); its spokes follow the
// rim design's numbers, and its planar surface coordinates lay the design's texture on them.
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace parkade {

class WheelMeshes {
 public:
  static constexpr float kRimRadius = 0.33f;  // share of the tyre's diameter

  static MeshRef Tyre();
  static MeshRef Rim(int design);
  // The dark disc behind the spokes (the brake and the inside of the wheel).
  static MeshRef RimBack();
  // The whole wheel as one closed solid of few sides, cast into the sun's map by the tyre in
  // its own and the rim's place: the rim disc behind the spokes leaves no light through the
  // wheel, so its shadow is the tyre's filled outline.
  static MeshRef ShadowStandIn();
  // The tyre casts the stand-in for the wheel; the rim and the disc behind it cast nothing.
  static void CastAsOne(MeshRenderer& tyre, MeshRenderer& rim, MeshRenderer& rimBack);
};

}  // namespace parkade
