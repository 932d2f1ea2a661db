/*
 * Gathers each caster's mesh, version and model matrix into scratch_, then compares that list in
 * order with the recorded one.
 */
#include "platform/render/ShadowMapKey.h"

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace parkade {

bool ShadowMapKey::Unchanged(const glm::mat4& viewProjection, int size, const std::vector<const DrawItem*>& casters) {
  scratch_.clear();
  for (const DrawItem* d : casters) {
    const Mesh* m = d->caster().get();
    scratch_.push_back({m, m ? m->version() : 0, d->model});
  }
  // valid_ makes the first call return false, even for an empty caster list.
  if (valid_ && size == size_ && viewProjection == viewProjection_ && scratch_ == casters_) return true;
  valid_ = true;
  size_ = size;
  viewProjection_ = viewProjection;
  casters_.swap(scratch_);
  return false;
}

}  // namespace parkade
