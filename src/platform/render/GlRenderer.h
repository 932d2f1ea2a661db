#pragma once
// GlRenderer: the OpenGL 3.3 / ES 3.0 renderer.
//
// One frame:
//   1. collect what the loaded scenes draw (RenderQueue)
//   2. the sun's shadow map, fitted to the main camera's near view (or kept over a small set,
//      only its moving casters drawn each frame)
//   3. for each enabled camera by depth: clear (sky gradient, plain colour or depth only),
//      opaque surfaces by material and mesh (one instanced draw per group, culled against the
//      camera's frustum), transparent surfaces back to front, particles
//   4. the UI's draw list over everything
// Meshes and textures are uploaded once per version. Needs its context current throughout,
// destruction included; it keeps the window (and so the context) alive.
#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/GpuResources.h"
#include "platform/render/ParticleRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/RenderScale.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SceneShaders.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShadowMapKey.h"
#include "platform/render/ShadowMapMovers.h"
#include "platform/render/ShadowMapRegion.h"
#include "platform/render/SkyRenderer.h"
#include "platform/render/UiRenderer.h"

namespace parkade {

class Camera;
class Material;
class Mesh;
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
  // Makes the GL copies of the collected meshes once a new one has turned up (see RenderQueue).
  void UploadNewMeshes();
  void DrawScene(const std::vector<Camera*>& cameras, glm::ivec2 size, unsigned target);
  void DrawShadows(const Camera& main, float aspect);
  void DrawWholeMap(const glm::mat4& sunViewProj, const glm::vec3& sun);
  bool DrawKeptMap(const glm::vec3& sun, const glm::mat4& sliceViewProj, float following);
  void DrawCasters(const std::vector<const DrawItem*>& casters, const glm::mat4& sunViewProj);
  void DrawCamera(const Camera& cam, glm::ivec2 size, unsigned target);
  void SetFrameUniforms(ShaderProgram& p);
  std::uint32_t FeaturesFor(const DrawItem& d, bool fogged) const;
  bool Fogged(const std::vector<const DrawItem*>& items, std::size_t begin, std::size_t end) const;
  void SetMaterial(ShaderProgram& p, const Material& m);
  void DrawGroups(const std::vector<const DrawItem*>& items);
  void DrawDepth(const std::vector<const DrawItem*>& items, ShaderProgram& p);
  // items[begin, end) at their placements, each drawn with `mesh` by `p`.
  void DrawInstances(const std::shared_ptr<Mesh>& mesh, const std::vector<const DrawItem*>& items,
                     std::size_t begin, std::size_t end, ShaderProgram& p);

  // The camera pass being drawn; each shader variant gets its uniforms once per pass.
  struct Pass {
    const Camera* camera = nullptr;
    glm::mat4 viewProjection{1.0f};
    std::uint64_t id = 0;
  };

  std::shared_ptr<Window> window_;
  bool gles_;
  GpuResources gpu_;
  SceneShaders shaders_;
  SkyRenderer sky_;
  ShadowMap shadowMap_;
  UiRenderer ui_;
  ParticleRenderer particles_;
  RenderQueue queue_;
  RenderStats stats_;
  std::vector<glm::mat4> instances_;  // scratch for one instanced draw
  // The position grid (PositionGrid) last given to a program, so runs of one grid set it once.
  const ShaderProgram* gridProgram_ = nullptr;
  glm::vec3 gridScale_{1.0f}, gridOffset_{0.0f};
  std::vector<const DrawItem*> opaque_, transparent_, casters_;
  std::vector<Camera*> cameras_;
  glm::mat4 shadowMatrix_{1.0f};
  ShadowMapKey shadowKey_;
  // The kept view over a small set (see ShadowMapRegion): its casters, still and moving, and
  // the texels the movers covered in the last frame.
  ShadowMapRegion region_;
  ShadowMapMovers movers_;
  std::vector<const DrawItem*> keptCasters_, still_, moving_;
  std::vector<glm::ivec4> moverTexels_;
  bool stillDrawn_ = false;
  bool shadowsOn_ = false;
  bool occlude_ = false;  // the scene is drawn at the UI's size: its opaque panels hide it
  long frameCount_ = 0;
  std::uint64_t uploadedNewMeshes_ = 0;  // the queue's newMeshes() when all were last uploaded
  Pass pass_;
  std::uint64_t passes_ = 0;
  std::unordered_map<const ShaderProgram*, std::uint64_t> prepared_;
  RenderScale scale_;
  std::unique_ptr<RenderTarget> scaled_;  // the scene at a lower resolution, then stretched
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace parkade
