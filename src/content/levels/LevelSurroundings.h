#pragma once
// LevelSurroundings: what stands around a level's pad, built from the pad's size — kerbs and
// a concrete wall along every edge (one solid, counted-as-a-hit collider a side, so the car
// cannot leave the level; the walls stand clear of everything the level places), a hedge behind it, lamp posts, trees, and a backdrop of buildings
// and hills instead of open ground to the horizon. The same level always gets the same
// surroundings (they are placed from its number).
#include <glm/glm.hpp>

#include "content/levels/LevelDesc.h"
#include "platform/render/Mesh.h"

namespace parkade {

class GameObject;

class LevelSurroundings {
 public:
  static constexpr float kKerbWidth = 0.3f;
  static constexpr float kWallThickness = 0.3f;
  static constexpr float kWallHeight = 0.9f;

  static void Build(const LevelDesc& desc, GameObject& env);
  // The rectangle the walls enclose (x by z, centred on the origin): the pad, grown to take in
  // everything the level places, every point the drive passes and room to turn.
  static glm::vec2 Enclosed(const LevelDesc& desc);
  // A box of `size` whose surface coordinates repeat every `tile` metres on every face.
  static MeshRef TiledBox(const glm::vec3& size, float tile);

 private:
  static void Edges(glm::vec2 size, GameObject& env);
  static void LampPosts(glm::vec2 size, GameObject& env);
  static void Trees(const LevelDesc& desc, glm::vec2 size, GameObject& env);
  static void Backdrop(const LevelDesc& desc, glm::vec2 size, GameObject& env);
};

}  // namespace parkade
