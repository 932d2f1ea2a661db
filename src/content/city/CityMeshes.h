#pragma once
// CityMeshes: the city's still geometry gathered into one mesh per material per district
// chunk (a 150 m square), so the renderer draws a few hundred meshes and skips whole chunks
// outside the view. Every piece is added in world metres; texture coordinates are in metres
// divided by the material's `tile` (the size of one repeat of its texture).
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace parkade {

class CityChunkCulling;
class GameObject;

class CityMeshes {
 public:
  explicit CityMeshes(float chunkSize = 150.0f, glm::vec2 origin = glm::vec2(-525.0f))
      : chunk_(chunkSize), origin_(origin) {}

  // A quad a, b, c, d (in order round its edge) facing `normal`; uv per corner.
  void Quad(const MaterialRef& m, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
            glm::vec3 normal, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc, glm::vec2 ud);
  // An upright wall from ground point p to q, from height y0 to y1, facing `outward` (ground);
  // u runs along it from `u0` metres, v up from `v0` metres, both over `tile`.
  void Wall(const MaterialRef& m, glm::vec2 p, glm::vec2 q, float y0, float y1, glm::vec2 tile,
            float u0 = 0.0f, float v0 = 0.0f);
  // A box standing on the ground at `centre` (its foot at y = base), turned by `yaw` radians.
  // Sides tile by `tile` (u along, v up), top and bottom by the top's ground metres.
  void Box(const MaterialRef& m, glm::vec2 centre, float base, glm::vec3 size, float yaw,
           glm::vec2 tile = glm::vec2(1.0f), bool bottom = false);
  // A flat convex polygon at height y, facing up; uv from ground metres.
  void Flat(const MaterialRef& m, const std::vector<glm::vec2>& poly, float y, float tile);
  // A ribbon along a line on the ground, `halfWidth` each side, at height y; u across, v along.
  void Ribbon(const MaterialRef& m, const std::vector<glm::vec2>& line, float halfWidth, float y,
              glm::vec2 tile);
  // Any mesh (trees, lamps) placed at `pos` turned by `yaw`, scaled.
  void Place(const MaterialRef& m, const Mesh& mesh, glm::vec3 pos, float yaw,
             glm::vec3 scale = glm::vec3(1.0f));

  void Place(const MaterialRef& m, const Mesh& mesh, const glm::mat4& placement);

  // Chooses the chunk every later piece goes into, by where it stands.
  void At(glm::vec2 where);
  // Pieces above `height` (walls cut there) go into meshes of their own where a chunk holds at
  // least `minArea` square metres of them of one material (the rest stay with what is below).
  // When nothing that throws a shadow stands so tall, no shadow can fall on them: the renderer
  // then draws them without the shadow lookup, the most costly part of a wall's pixel.
  void SplitAt(float height, float minArea) {
    split_ = height;
    splitArea_ = minArea;
  }
  // Faces turned away from a sun shining along `sunForward` lie in their own shade: nothing
  // can darken them further, so they join the pieces above the split (and their size rule),
  // and a glossy material shows no highlight on them (the sun is behind them). Zero: none.
  void ShadeFacingAway(glm::vec3 sunForward) {
    toSun_ = glm::length(sunForward) > 0.0f ? -glm::normalize(sunForward) : glm::vec3(0.0f);
  }

  // One child of `parent` per chunk ("Chunk c,r") holding one renderer per material, and one
  // more for a material's pieces above the split or facing away, which take no shadows. With a
  // `culling`, each chunk shows only while the main camera can see into it, and with a `reach`
  // only while the camera is within that of it.
  void Build(GameObject& parent, const std::string& name, bool castShadows = true, float reach = 0.0f,
             CityChunkCulling* culling = nullptr);
  float chunkSize() const { return chunk_; }
  glm::vec2 origin() const { return origin_; }
  std::size_t triangleCount() const;

 private:
  Mesh& MeshFor(const MaterialRef& m, bool unshadowed = false);
  // A glossy material's matte twin, for its faces turned away from the sun (a matte one as it is).
  const MaterialRef& Shaded(const MaterialRef& m);
  void FoldSmallSplits();
  bool Above(float lowest) const { return split_ > 0.0f && lowest >= split_; }
  // A light 2 % of the way round the face's edge still falls on it: that much is left lit.
  bool FacingAway(glm::vec3 normal) const { return glm::dot(normal, toSun_) < -0.02f * glm::length(normal); }
  // Chunk, then the material's place in the order the builders first used it: the same from
  // one run to the next (a material's address is not), so the scene is built the same way;
  // then whether shadows fall on it (0) or cannot (1: above the split or facing away).
  using Key = std::tuple<int, int, int, int>;
  float chunk_;
  float split_ = 0.0f, splitArea_ = 0.0f;
  glm::vec3 toSun_{0.0f};
  glm::vec2 origin_;
  int cx_ = 0, cz_ = 0;
  std::map<const Material*, int> firstUse_;
  std::map<const Material*, MaterialRef> twins_, originals_;  // glossy -> matte twin, and back
  std::map<Key, std::pair<MaterialRef, std::shared_ptr<Mesh>>> meshes_;
};

}  // namespace parkade
