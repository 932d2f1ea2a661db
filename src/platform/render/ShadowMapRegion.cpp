#include "platform/render/ShadowMapRegion.h"

namespace parkade {

namespace {

bool Inside(const glm::vec3& min, const glm::vec3& max, const glm::vec3& outerMin, const glm::vec3& outerMax) {
  return glm::all(glm::greaterThanEqual(min, outerMin)) && glm::all(glm::lessThanEqual(max, outerMax));
}

}  // namespace

bool ShadowMapRegion::Update(const glm::vec3& min, const glm::vec3& max, const glm::vec3& sun, int size,
                             float following) {
  refitted_ = false;
  // Across the ground only: the sun sees the box's height slanted, and a car keeps to the ground.
  const glm::vec3 grow(kMargin, 0.5f, kMargin), margin = 2.0f * grow;
  const bool keep = valid_ && sun == sun_ && size == size_ && Inside(min, max, min_, max_) &&
                    Inside(min_, max_, min - margin, max + margin);
  if (!keep) {
    min_ = min - grow;
    max_ = max + grow;
    sun_ = sun;
    size_ = size;
    view_ = ShadowMap::FitBox(sun, min_, max_, size);
    valid_ = true;
    refitted_ = true;
  }
  return view_.radius <= kCoarsest * following;
}

}  // namespace parkade
