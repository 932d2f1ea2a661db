#include "platform/render/ShadowMapRegion.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

bool Inside(const glm::vec3& min, const glm::vec3& max, const glm::vec3& outerMin, const glm::vec3& outerMax) {
  return glm::all(glm::greaterThanEqual(min, outerMin)) && glm::all(glm::lessThanEqual(max, outerMax));
}

}  // namespace

bool ShadowMapRegion::Update(const glm::vec3& min, const glm::vec3& max, const glm::vec3& sun, int followingSize,
                             float following) {
  refitted_ = false;
  // Across the ground only: the sun sees the box's height slanted, and a car keeps to the ground.
  const glm::vec3 grow(kMargin, 0.5f, kMargin), margin = 2.0f * grow;
  const bool keep = valid_ && sun == sun_ && followingSize == followingSize_ && Inside(min, max, min_, max_) &&
                    Inside(min_, max_, min - margin, max + margin);
  if (!keep) {
    min_ = min - grow;
    max_ = max + grow;
    sun_ = sun;
    followingSize_ = followingSize;
    const float half = ShadowMap::FitBox(sun, min_, max_, followingSize).radius;
    // Whole blocks of 64 texels, rounded up: never coarser than the camera's map.
    const int wanted = static_cast<int>(std::ceil(static_cast<float>(followingSize) * half / following / 64.0f)) * 64;
    size_ = std::clamp(wanted, followingSize, kLargest * followingSize);
    view_ = ShadowMap::FitBox(sun, min_, max_, size_);
    valid_ = true;
    refitted_ = true;
  }
  // Another camera (a narrower view) may want finer texels than the map was sized for: up to
  // kCoarsest times its texel the kept map serves it still.
  return view_.radius / static_cast<float>(size_) <= kCoarsest * following / static_cast<float>(followingSize);
}

}  // namespace parkade
