#pragma once
// SceneShaders: the surface shader in the variants a frame needs, built on first use. Each
// variant leaves out what its surfaces do not use (no texture, no lighting, no highlight, no
// shadow, no fog), because software GL pays for every instruction on every pixel, branches
// on uniforms included.
#include <cstdint>
#include <map>
#include <memory>

#include "platform/render/ShaderProgram.h"

namespace parkade {

class SceneShaders {
 public:
  enum Feature : std::uint32_t {
    kTextured = 1,  // samples the main texture
    kLit = 2,       // sun and ambient light (else the colour as it is)
    kSpecular = 4,  // a highlight, for glossy surfaces
    kShadowed = 8,  // looks the sun's shadow map up
    kFog = 16,
    kDepthOnly = 32,  // the shadow pass: positions only
    kFaceted = 64,    // lit without a highlight, on flat faces: the light once a face
    kReflect = 128,   // with kSpecular: the sky mirrored in paint or glass
  };
  static constexpr int kMaxInstances = 48;  // placements per instanced draw

  explicit SceneShaders(bool gles) : gles_(gles) {}
  ShaderProgram& Get(std::uint32_t features);
  std::size_t built() const { return programs_.size(); }

 private:
  bool gles_;
  std::map<std::uint32_t, std::unique_ptr<ShaderProgram>> programs_;
};

}  // namespace parkade
