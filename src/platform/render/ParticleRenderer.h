#pragma once
// ParticleRenderer: draws the particles of every effect as quads facing the camera, blended,
// tested against the scene's depth but not writing it.
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamVertexBuffer.h"

namespace parkade {

class GpuResources;
class ParticleEffect;

class ParticleRenderer {
 public:
  explicit ParticleRenderer(bool gles);
  ~ParticleRenderer();
  ParticleRenderer(const ParticleRenderer&) = delete;
  ParticleRenderer& operator=(const ParticleRenderer&) = delete;

  // Returns the number of draw calls.
  int Draw(const std::vector<const ParticleEffect*>& effects, const glm::mat4& view,
           const glm::mat4& viewProjection, GpuResources& gpu);

 private:
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  ShaderProgram shader_;
  StreamVertexBuffer vertices_;
  std::vector<Vertex> staging_;
};

}  // namespace parkade
