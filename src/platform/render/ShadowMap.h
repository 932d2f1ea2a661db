#pragma once
// ShadowMap: the sun's depth map. The light's view covers the part of the main camera's view
// within `distance` metres (a sphere around that slice, so turning the camera does not make
// the map swim) and is snapped to whole texels, so shadow edges stay still as the camera moves.
#include <glm/glm.hpp>

namespace parkade {

struct ShadowView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 centre{0.0f};
  float radius = 1.0f;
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

  void Resize(int size);
  void Begin();  // binds the map, clears it; the caller draws the casters
  unsigned texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void Create();
  void Destroy();
  int size_;
  unsigned fbo_ = 0, texture_ = 0;
};

}  // namespace parkade
