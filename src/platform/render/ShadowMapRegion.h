#pragma once
// ShadowMapRegion: the one view of the sun's map a small set (a car park) keeps over all its
// casters, so the still ones need drawing only once. The view is kept while the box round
// every caster stays inside the box it was fitted to (a few metres wider than the set, so a
// car driving by the edge does not move it) and no more than those metres smaller (the next
// level is fitted afresh); it is fitted again otherwise. Its map has as many texels a metre as
// the map following the camera would: a set wider than that map's square gets a larger map,
// up to kLargest times its side; a wider set (a city) gets no region, the map follows the
// camera.
#include <glm/glm.hpp>

#include "platform/render/ShadowMap.h"

namespace parkade {

class ShadowMapRegion {
 public:
  static constexpr float kMargin = 4.0f;  // metres round the casters' box, across the ground
  static constexpr int kLargest = 2;
  static constexpr float kCoarsest = 1.25f;  // texels at most this much coarser than the camera's

  // The casters' box this frame, the sun's direction, the side of the map following the
  // camera and the half-side of the square it would cover. True when `view()` holds the
  // region, for a map of `size()` texels a side; `refitted()` tells whether it is new.
  bool Update(const glm::vec3& min, const glm::vec3& max, const glm::vec3& sun, int followingSize,
              float following);
  const ShadowView& view() const { return view_; }
  int size() const { return size_; }
  bool refitted() const { return refitted_; }

 private:
  bool valid_ = false, refitted_ = false;
  glm::vec3 min_{0.0f}, max_{0.0f}, sun_{0.0f};
  int followingSize_ = 0, size_ = 0;
  ShadowView view_;
};

}  // namespace parkade
