#include "content/city/CityChunkCulling.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Device.h"
#include "platform/render/MeshRenderer.h"

namespace parkade {

namespace {

// The widest screen the game is shown on, for the view's width from its height.
constexpr float kWidestAspect = 2.4f;

}  // namespace

void CityChunkCulling::LateUpdate() {
  // The main camera, looked up again only when it goes (finding it walks the whole scene).
  if (!camera_ || !camera_->isActiveAndEnabled()) camera_ = Camera::main();
  Camera* cam = camera_.get();
  if (!cam) return;
  if (Device::headless()) {
    if (prepared_.get() != cam) {
      prepared_ = Ref<Camera>(cam);
      cam->prepare = [self = Ref<CityChunkCulling>(this)] {
        if (CityChunkCulling* culling = self.get()) culling->Cull();
      };
    }
    return;
  }
  Cull();
}

bool CityChunkCulling::Seen(const Chunk& c, const std::vector<char>& visible) const {
  if (c.index < 0 || !sight) return true;
  const glm::ivec2 n = sight->count();
  const int x0 = c.index % n.x, z0 = c.index / n.x, r = c.span / 2;
  for (int z = std::max(z0 - r, 0); z <= std::min(z0 + r, n.y - 1); ++z)
    for (int x = std::max(x0 - r, 0); x <= std::min(x0 + r, n.x - 1); ++x)
      if (visible[static_cast<std::size_t>(x + z * n.x)]) return true;
  return false;
}

void CityChunkCulling::Cull() {
  const Camera* cam = camera_.get();
  if (!cam) return;
  const glm::vec3 eye = cam->transform().position();
  const bool occlude = occlusion && sight;
  if (occlude) {
    CitySightlines::View v;
    v.eye = eye;
    const glm::vec3 f = cam->transform().forward();
    // Looking steeply up or down, the view spreads all round.
    if (std::abs(f.y) < 0.8f) {
      v.forward = glm::normalize(glm::vec2(f.x, f.z));
      v.halfAngle = std::atan(std::tan(0.5f * glm::radians(cam->fieldOfView)) * kWidestAspect) + 0.1f;
    } else {
      v.forward = glm::vec2(0.0f);
    }
    v.reach = cam->farClip + halfDiagonal;
    sight->See(v, visible_);
  }
  shown_ = 0;
  for (const Chunk& c : chunks) {
    GameObject* g = c.object.get();
    if (!g) continue;
    const float reach = (c.reach > 0.0f ? c.reach : cam->farClip) + halfDiagonal;
    bool show = glm::distance(glm::vec2(eye.x, eye.z), c.centre) < reach;
    if (show && occlude && c.index >= 0) show = Seen(c, visible_);
    shown_ += show;
    if (g->activeSelf() != show) g->SetActive(show);
  }
  ShowMovers(occlude);
}

void CityChunkCulling::ShowMovers(bool occlude) {
  GameObject* root = movers.get();
  if (!root) return;
  constexpr float k = kMoverReach;
  for (const auto& mover : root->children()) {
    const glm::vec3 p = mover->transform().position();
    bool seen = !occlude;
    for (glm::vec2 corner : {glm::vec2(-k, -k), glm::vec2(k, -k), glm::vec2(-k, k), glm::vec2(k, k)}) {
      if (seen) break;
      const int i = sight->ChunkIndex(glm::vec2(p.x, p.z) + corner);
      seen = i < 0 || visible_[static_cast<std::size_t>(i)];
    }
    // Its renderers go on and off together, so the first tells how they stand. Renderers, not
    // objects: the traffic switches a car's lamps on and off by their objects.
    const MeshRenderer* first = mover->GetComponentInChildren<MeshRenderer>(true);
    if (!first || first->enabled() == seen) continue;
    for (MeshRenderer* r : mover->GetComponentsInChildren<MeshRenderer>(true)) r->set_enabled(seen);
  }
}

}  // namespace parkade
