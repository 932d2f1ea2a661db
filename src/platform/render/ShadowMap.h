#pragma once
// ShadowMap: the sun's depth map. The light's view covers the part of the main camera's view
// within `distance` metres (a sphere around that slice, so turning the camera does not make
// the map swim) and is snapped to whole texels, so shadow edges stay still as the camera moves.
//
// A small set (a car park) can instead keep one view over all of its casters: the casters that
// stand still are drawn once into a second map, and each frame the map the scene reads is that
// copy with only the moving casters drawn over it (see ShadowMapMovers).
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct ShadowView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 centre{0.0f};
  float radius = 1.0f;  // half the side of the square the map covers, metres
};

class ShadowMap {
 public:
  explicit ShadowMap(int size);
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // `lightDir` is the direction the light travels; `cameraViewProjection` the main camera's
  // view and projection with its far plane pulled in to the shadow distance.
  static ShadowView Fit(const glm::vec3& lightDir, const glm::mat4& cameraViewProjection, int size);
  // The map over a sphere of the world, its centre snapped to whole texels as above.
  static ShadowView FitSphere(const glm::vec3& lightDir, const glm::vec3& centre, float radius, int size);
  // The map over a box of the world, as tight as the sun sees it: the square round the box's
  // outline in the sun's view, snapped to whole texels.
  static ShadowView FitBox(const glm::vec3& lightDir, const glm::vec3& min, const glm::vec3& max, int size);
  // The texels a world box covers in `view`'s map (x, y, width, height), a texel wider each
  // side for the filtered lookup; clipped to the map (a box wholly outside: zero width).
  static glm::ivec4 TexelRect(const glm::mat4& viewProjection, const glm::vec3& min, const glm::vec3& max,
                              int size);
  // Adds `rect` to `rects`, merging every rectangle it overlaps, so each texel is copied once.
  static void AddRect(std::vector<glm::ivec4>& rects, glm::ivec4 rect);

  void Resize(int size);
  void Begin();  // binds the map, clears it; the caller draws the casters
  // The still casters' map: binds it and clears it; the caller draws them, then copies it over.
  void BeginStill();
  // Copies the still map over the map the scene reads: all of it, or only `rects`; then
  // binds the scene's map for the moving casters.
  void CopyStill();
  void CopyStill(const std::vector<glm::ivec4>& rects);
  void DropStill();  // the memory of the still map, while no set keeps one
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void Create();
  void Destroy();
  static void Make(int size, unsigned& texture, unsigned& fbo);
  void Bind(unsigned fbo) const;
  int size_;
  unsigned fbo_ = 0, texture_ = 0;
  unsigned stillFbo_ = 0, stillTexture_ = 0;
};

}  // namespace parkade
