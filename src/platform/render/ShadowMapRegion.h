#pragma once
// ShadowMapRegion: the one view of the sun's map a small set (a car park) keeps over all its
// casters, so the still ones need drawing only once. The view is kept while the box round
// every caster stays inside the box it was fitted to (a few metres wider than the set, so a
// car driving by the edge does not move it) and no more than those metres smaller (the next
// level is fitted afresh); it is fitted again otherwise. A set wider than a map nearly as
// sharp as the camera's can cover gets no region: the map then follows the camera.
#include <glm/glm.hpp>

#include "platform/render/ShadowMap.h"

namespace parkade {

class ShadowMapRegion {
 public:
  static constexpr float kMargin = 4.0f;  // metres round the casters' box, across the ground
  // How much wider than the camera's map the region's may be (its texels that much coarser).
  static constexpr float kCoarsest = 1.25f;

  // The casters' box this frame, the sun's direction, the map's size and the half-side of the
  // square the map following the camera would cover. True when `view()` holds the region;
  // `refitted()` tells whether it is new this frame.
  bool Update(const glm::vec3& min, const glm::vec3& max, const glm::vec3& sun, int size, float following);
  const ShadowView& view() const { return view_; }
  bool refitted() const { return refitted_; }

 private:
  bool valid_ = false, refitted_ = false;
  glm::vec3 min_{0.0f}, max_{0.0f}, sun_{0.0f};
  int size_ = 0;
  ShadowView view_;
};

}  // namespace parkade
