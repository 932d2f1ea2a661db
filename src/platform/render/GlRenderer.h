#pragma once
// GlRenderer: the OpenGL 3.3 / ES 3.0 renderer.
//
// One frame:
//   1. collect what the loaded scenes draw (RenderQueue)
//   2. the sun's shadow map, fitted to the main camera's near view
//   3. for each enabled camera by depth: clear (sky gradient, plain colour or depth only),
//      opaque surfaces by material and mesh (one instanced draw per group, culled against the
//      camera's frustum), transparent surfaces back to front, particles
//   4. the UI's draw list over everything
// Meshes and textures are uploaded once per version. Needs its context current throughout,
// destruction included; it keeps the window (and so the context) alive.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/UiRenderer.h"

namespace parkade {

class Camera;
class Material;
class Window;

class GlRenderer final : public Renderer {
 public:
  // Throws std::runtime_error when a shader does not build.
  explicit GlRenderer(std::shared_ptr<Window> window);
  ~GlRenderer() override;

  void Render(glm::ivec2 size, unsigned target) override;
  const RenderStats& stats() const override { return stats_; }
  GpuResources& gpu() { return gpu_; }
  Window& window() { return *window_; }

 private:
  void DrawShadows(const Camera& main, float aspect);
  void DrawCamera(const Camera& cam, glm::ivec2 size, unsigned target);
  void DrawSky(const Camera& cam, const glm::mat4& viewProjection);
  void SetFrameUniforms(const Camera& cam, const glm::mat4& viewProjection);
  void SetMaterial(const Material& m);
  void DrawGroups(const std::vector<const DrawItem*>& items, ShaderProgram& shader, bool material);
  void UploadInstances(const std::vector<const DrawItem*>& items);

  std::shared_ptr<Window> window_;
  bool gles_;
  GpuResources gpu_;
  ShaderProgram scene_, depth_, sky_;
  ShadowMap shadowMap_;
  UiRenderer ui_;
  ParticleRenderer particles_;
  RenderQueue queue_;
  RenderStats stats_;
  unsigned instanceVbo_ = 0, emptyVao_ = 0;
  std::size_t instanceCapacity_ = 0;
  std::vector<glm::mat4> instances_;
  std::vector<const DrawItem*> opaque_, transparent_, casters_;
  glm::mat4 shadowMatrix_{1.0f};
  bool shadowsOn_ = false;
  long frame_ = 0;
};

}  // namespace parkade
