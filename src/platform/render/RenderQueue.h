#pragma once
// RenderQueue: what the loaded scenes ask to be drawn this frame — every enabled MeshRenderer
// with a mesh and a material on an active object, the sun (the first enabled Light) and the
// particle effects with particles in the air. Holds no GL state, so culling and ordering can
// be checked without a display.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Frustum.h"

namespace parkade {

class Scene;
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleEffect;

struct DrawItem {
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;
  glm::mat4 model{1.0f};
  glm::vec3 worldMin{0.0f}, worldMax{0.0f};
  bool castShadows = true;
  bool receiveShadows = true;
  bool mirrored = false;  // negative scale: the triangles wind the other way
  // Whether a caster's shadow can fall on it this frame (see MarkShadowReach): a receiver no
  // shadow reaches is drawn without the shadow lookup.
  bool shadowReached = true;
  std::shared_ptr<Mesh> shadowMesh{};  // drawn into the sun's map in `mesh`'s place (null: `mesh`)
  const std::shared_ptr<Mesh>& caster() const { return shadowMesh ? shadowMesh : mesh; }
  const MeshRenderer* source = nullptr;  // the same from frame to frame while it is drawn
};

class RenderQueue {
 public:
  void Collect(const std::vector<Scene*>& scenes);

  const std::vector<DrawItem>& items() const { return items_; }
  const Light* light() const { return light_; }
  const std::vector<const ParticleEffect*>& particles() const { return particles_; }
  // Goes up each time a mesh not collected before (or one at a freed one's address) turns up:
  // the renderer then makes the GL copies of everything collected, seen or not, so a mesh
  // that comes into view later costs that frame no upload.
  std::uint64_t newMeshes() const { return newMeshes_; }

  // Visible opaque items in runs that share material, mesh and flags (one instanced draw
  // each), nearest runs first; visible transparent items from the furthest to the nearest.
  void Visible(const Frustum& frustum, const glm::vec3& eye, std::vector<const DrawItem*>& opaque,
               std::vector<const DrawItem*>& transparent) const;
  // Shadow casters inside the light's `frustum` whose shadows can reach the camera's `view`:
  // each box swept along `lightDir` down to the lowest point drawn must meet the view. (A
  // parked car behind the camera throws nothing onto what is seen.) Grouped by mesh and
  // handedness
  // (of the mesh each draws there).
  void Casters(const Frustum& frustum, const Frustum& view, const glm::vec3& lightDir,
               std::vector<const DrawItem*>& out) const;
  // Whether the item is drawn into the sun's map at all.
  static bool CastsShadow(const DrawItem& item);
  // Marks each receiving item whether one of `casters` can throw a shadow on it: the caster's
  // box swept along `lightDir` down to the receiver's foot meets the receiver's box.
  void MarkShadowReach(const std::vector<const DrawItem*>& casters, const glm::vec3& lightDir);
  // The box around everything drawn (empty scene: a zero box).
  void Bounds(glm::vec3& min, glm::vec3& max) const;
  // Whether two items can be drawn by one instanced draw in the colour pass.
  static bool SameBatch(const DrawItem& a, const DrawItem& b);

 private:
  struct CachedBounds {
    std::weak_ptr<Mesh> owner;
    std::uint64_t version = 0;
    glm::vec3 min{0.0f}, max{0.0f};
  };
  struct Keyed {
    const DrawItem* item;
    float reach;     // to the far side of the item's bounding sphere
    float runReach;  // the nearest reach of its run
    std::size_t run;    // the run's place after the first sort
    std::size_t place;  // the item's place after the first sort
  };
  void OrderOpaque() const;
  bool Walk(const class GameObject& obj, const glm::mat4* blend = nullptr);
  void Add(const MeshRenderer& r, const glm::mat4* blend);
  const CachedBounds& MeshBounds(const std::shared_ptr<Mesh>& mesh);

  std::vector<DrawItem> items_;
  const Light* light_ = nullptr;
  std::vector<const ParticleEffect*> particles_;
  std::unordered_map<const Mesh*, CachedBounds> bounds_;
  std::uint64_t collections_ = 0;
  std::uint64_t newMeshes_ = 0;
  mutable std::vector<Keyed> keyed_;  // scratch, kept to save allocations
};

}  // namespace parkade
