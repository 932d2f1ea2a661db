/*
 * Keeps one record per DrawItem source across frames and sorts casters by how many frames ago that
 * record last changed.
 */
#include "platform/render/ShadowMapMovers.h"

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"

namespace parkade {

void ShadowMapMovers::Split(const std::vector<const DrawItem*>& casters, std::vector<const DrawItem*>& still,
                            std::vector<const DrawItem*>& movers) {
  ++frame_;
  still.clear();
  movers.clear();
  for (const DrawItem* d : casters) {
    const Mesh* mesh = d->caster().get();
    const std::uint64_t version = mesh ? mesh->version() : 0;
    auto [it, added] = seen_.try_emplace(d->source);
    Seen& s = it->second;
    if (added) {
      // Dated kStillFrames back, the difference below is exactly 30, not under it, so a new caster
      // is still at once.
      s.moved = frame_ - kStillFrames;
    } else if (s.mesh != mesh || s.version != version || s.model != d->model) {
      // A change in frame 100 keeps the caster a mover through frame 129.
      s.moved = frame_;
    }
    s.mesh = mesh;
    s.version = version;
    s.model = d->model;
    s.seen = frame_;
    (frame_ - s.moved < kStillFrames ? movers : still).push_back(d);
  }
  // Casters gone for a while are forgotten, now and then.
  if (frame_ % 300 == 0) std::erase_if(seen_, [&](const auto& kv) { return frame_ - kv.second.seen > 300; });
}

}  // namespace parkade
