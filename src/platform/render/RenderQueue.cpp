#include "platform/render/RenderQueue.h"

#include <algorithm>

#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace parkade {

namespace {

constexpr float kMaxShadowLength = 120.0f;  // matches the shadow map's reach towards the sun

}  // namespace

void RenderQueue::Collect(const std::vector<Scene*>& scenes) {
  items_.clear();
  particles_.clear();
  light_ = nullptr;
  for (const Scene* scene : scenes)
    for (const auto& root : scene->roots()) Walk(*root);
  // Forget the bounds of meshes that are gone, now and then.
  if (++collections_ % 300 == 0)
    std::erase_if(bounds_, [](const auto& kv) { return kv.second.owner.expired(); });
}

// A body moved by physics is drawn at its render pose (between the last two steps), and what
// hangs below it moves along: `blend` carries the shift from the pose to the render pose.
// Returns whether the branch may hold something to collect; one that surely holds nothing
// (every object in it active, none with a renderer, a light or particles: the city's thousands
// of collider boxes) is marked, and later frames pass it by without a look.
bool RenderQueue::Walk(const GameObject& obj, const glm::mat4* blend) {
  if (obj.branchMarked()) return false;
  if (!obj.activeInHierarchy() || obj.pendingDestroy()) return true;
  glm::mat4 own;
  if (obj.transform().blending()) {
    own = obj.transform().renderLocalToWorldMatrix() * obj.transform().worldToLocalMatrix();
    blend = &own;
  }
  bool holds = false;
  for (const auto& c : obj.components()) {
    Component* comp = c.get();
    if (auto* r = ComponentCast<MeshRenderer>(comp)) {
      holds = true;
      if (r->enabled()) Add(*r, blend);
    } else if (auto* l = ComponentCast<Light>(comp)) {
      holds = true;
      if (l->enabled() && !light_) light_ = l;
    } else if (auto* p = ComponentCast<ParticleEffect>(comp)) {
      holds = true;
      if (p->enabled() && !p->particles().empty()) particles_.push_back(p);
    }
  }
  for (const auto& child : obj.children()) holds = Walk(*child, blend) || holds;
  if (!holds) obj.MarkBranch();
  return holds;
}

void RenderQueue::Add(const MeshRenderer& r, const glm::mat4* blend) {
  if (!r.mesh || !r.material || r.mesh->triangleCount() == 0) return;
  DrawItem item;
  item.mesh = r.mesh;
  item.material = r.material;
  item.model = blend ? *blend * r.transform().localToWorldMatrix() : r.transform().localToWorldMatrix();
  item.castShadows = r.castShadows;
  if (r.castShadows && r.shadowMesh) {
    item.shadowMesh = r.shadowMesh;
    MeshBounds(r.shadowMesh);  // counted among the meshes to upload
  }
  item.receiveShadows = r.receiveShadows;
  item.mirrored = glm::determinant(glm::mat3(item.model)) < 0.0f;
  item.source = &r;
  const CachedBounds& b = MeshBounds(r.mesh);
  Frustum::TransformBox(item.model, b.min, b.max, item.worldMin, item.worldMax);
  items_.push_back(std::move(item));
}

const RenderQueue::CachedBounds& RenderQueue::MeshBounds(const std::shared_ptr<Mesh>& mesh) {
  CachedBounds& b = bounds_[mesh.get()];
  // A different mesh may now live at a freed one's address: the weak owner tells them apart.
  const bool known = b.owner.lock() == mesh;
  if (!known || b.version != mesh->version()) {
    if (!known) ++newMeshes_;
    b.owner = mesh;
    b.version = mesh->version();
    b.min = mesh->boundsMin();
    b.max = mesh->boundsMax();
  }
  return b;
}

void RenderQueue::Visible(const Frustum& frustum, const glm::vec3& eye,
                          std::vector<const DrawItem*>& opaque,
                          std::vector<const DrawItem*>& transparent) const {
  opaque.clear();
  transparent.clear();
  keyed_.clear();
  for (const DrawItem& item : items_) {
    if (!frustum.Intersects(item.worldMin, item.worldMax)) continue;
    const glm::vec3 centre = 0.5f * (item.worldMin + item.worldMax);
    const float reach = glm::length(centre - eye) + 0.5f * glm::length(item.worldMax - item.worldMin);
    if (item.material->transparent) {
      transparent.push_back(&item);
    } else {
      keyed_.push_back({&item, reach, 0.0f, 0, 0});
    }
  }
  OrderOpaque();
  for (const Keyed& k : keyed_) opaque.push_back(k.item);
  auto distance = [&](const DrawItem* d) {
    const glm::vec3 c = 0.5f * (d->worldMin + d->worldMax) - eye;
    return glm::dot(c, c);
  };
  // Furthest first; equal distances keep the scene's order (items lie in one array, so their
  // addresses are that order). A plain sort: a stable one allocates every frame.
  std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
    const float da = distance(a), db = distance(b);
    return da != db ? da > db : a < b;
  });
}

bool RenderQueue::SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.material == b.material && a.mesh == b.mesh && a.receiveShadows == b.receiveShadows &&
         a.shadowReached == b.shadowReached && a.mirrored == b.mirrored;
}

// Opaque items: runs that can share one instanced draw (same material, mesh and flags), each
// run near to far, and the runs ordered by their nearest member — so what is close is drawn
// first and hides what lies behind it before that is shaded. `reach` is the distance to the
// far side of an item's bounding sphere, which sends huge things (the ground) to the back.
void RenderQueue::OrderOpaque() const {
  auto batchLess = [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.receiveShadows != b.receiveShadows) return a.receiveShadows < b.receiveShadows;
    if (a.shadowReached != b.shadowReached) return a.shadowReached < b.shadowReached;
    return a.mirrored < b.mirrored;
  };
  std::sort(keyed_.begin(), keyed_.end(), [&](const Keyed& a, const Keyed& b) {
    if (!SameBatch(*a.item, *b.item)) return batchLess(*a.item, *b.item);
    return a.reach < b.reach;
  });
  // Every member of a run takes its run's nearest reach as the run's place in the order.
  for (std::size_t i = 0; i < keyed_.size();) {
    std::size_t end = i + 1;
    while (end < keyed_.size() && SameBatch(*keyed_[end].item, *keyed_[i].item)) ++end;
    for (std::size_t j = i; j < end; ++j) {
      keyed_[j].runReach = keyed_[i].reach;
      keyed_[j].run = i;
    }
    i = end;
  }
  // Runs by their nearest reach; a run's members stay together and in their order. (A plain
  // sort on the full key: a stable sort allocates its scratch every frame.)
  for (std::size_t j = 0; j < keyed_.size(); ++j) keyed_[j].place = j;
  std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
    if (a.runReach != b.runReach) return a.runReach < b.runReach;
    if (a.run != b.run) return a.run < b.run;
    return a.place < b.place;
  });
}

void RenderQueue::Casters(const Frustum& frustum, const Frustum& view, const glm::vec3& lightDir,
                          std::vector<const DrawItem*>& out) const {
  out.clear();
  glm::vec3 sceneMin, sceneMax;
  Bounds(sceneMin, sceneMax);
  const glm::vec3 dir = glm::normalize(lightDir);
  const float down = std::max(-dir.y, 0.1f);  // a low sun throws long shadows, not endless ones
  for (const DrawItem& item : items_) {
    if (!CastsShadow(item)) continue;
    if (!frustum.Intersects(item.worldMin, item.worldMax)) continue;
    const float length = std::min((item.worldMax.y - sceneMin.y) / down, kMaxShadowLength);
    const glm::vec3 shift = dir * length;
    const glm::vec3 lo = glm::min(item.worldMin, item.worldMin + shift);
    const glm::vec3 hi = glm::max(item.worldMax, item.worldMax + shift);
    if (view.Intersects(lo, hi)) out.push_back(&item);
  }
  std::sort(out.begin(), out.end(), [](const DrawItem* a, const DrawItem* b) {
    return a->caster() != b->caster() ? a->caster() < b->caster() : a->mirrored < b->mirrored;
  });
}

bool RenderQueue::CastsShadow(const DrawItem& item) {
  return item.castShadows && !item.material->transparent && !item.material->unlit;
}

void RenderQueue::MarkShadowReach(const std::vector<const DrawItem*>& casters, const glm::vec3& lightDir) {
  const glm::vec3 dir = glm::normalize(lightDir);
  const float down = std::max(-dir.y, 0.1f);  // as in Casters
  for (DrawItem& r : items_) {
    if (!r.receiveShadows) continue;
    r.shadowReached = std::any_of(casters.begin(), casters.end(), [&](const DrawItem* c) {
      if (c == &r) return true;
      const float length = std::clamp((c->worldMax.y - r.worldMin.y) / down, 0.0f, kMaxShadowLength);
      const glm::vec3 shift = dir * length;
      const glm::vec3 lo = glm::min(c->worldMin, c->worldMin + shift), hi = glm::max(c->worldMax, c->worldMax + shift);
      return glm::all(glm::lessThanEqual(lo, r.worldMax)) && glm::all(glm::lessThanEqual(r.worldMin, hi));
    });
  }
}

void RenderQueue::Bounds(glm::vec3& min, glm::vec3& max) const {
  if (items_.empty()) {
    min = max = glm::vec3(0.0f);
    return;
  }
  min = items_.front().worldMin;
  max = items_.front().worldMax;
  for (const DrawItem& item : items_) {
    min = glm::min(min, item.worldMin);
    max = glm::max(max, item.worldMax);
  }
}

}  // namespace parkade
