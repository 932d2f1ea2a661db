#include "content/levels/GroundAroundPad.h"

#include <cmath>
#include <limits>

#include "content/levels/LevelPieces.h"
#include "parking/GameManger.h"
#include "platform/render/Frustum.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

// Whether a direction lies along one of the world's axes.
bool OnAxis(const glm::vec3& d) {
  const glm::vec3 a = glm::abs(d);
  return std::fmax(a.x, std::fmax(a.y, a.z)) > 0.9999f;
}

}  // namespace

void GroundAroundPad::Start() {
  if (GameManger* gm = GameManger::Instance.get(); gm && gm->lvl) Cut(*gm->lvl);
}

bool GroundAroundPad::Cut(const GameObject& level) {
  auto* ground = gameObject().GetComponent<MeshRenderer>();
  const Transform* pad = level.transform().Find("Environment/Pad");
  if (!ground || !pad) return false;
  const Transform& g = gameObject().transform();
  if (!OnAxis(pad->right()) || !OnAxis(pad->up()) || !OnAxis(g.right()) || !OnAxis(g.up())) return false;
  // The squares' box in the ground's own frame.
  const glm::mat4 toGround = g.worldToLocalMatrix();
  glm::vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const MeshRenderer* r : pad->gameObject().GetComponentsInChildren<MeshRenderer>()) {
    if (!r->mesh) continue;
    glm::vec3 a, b;
    Frustum::TransformBox(toGround * r->transform().localToWorldMatrix(), r->mesh->boundsMin(), r->mesh->boundsMax(), a, b);
    lo = glm::min(lo, a);
    hi = glm::max(hi, b);
  }
  // A pad raised off the ground (or sunk into it) would leave the hole open to view.
  if (lo.x > hi.x || std::fabs(lo.y) > 0.05f || std::fabs(hi.y) > 0.05f) return false;
  const glm::vec2 holeMin = glm::vec2(lo.x, lo.z) + kUnderlap, holeMax = glm::vec2(hi.x, hi.z) - kUnderlap;
  ground->mesh = LevelPieces::PlaneAround(size, tilesPerMetre, holeMin, holeMax);
  return true;
}

}  // namespace parkade
