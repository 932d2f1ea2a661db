#pragma once
// Material: how a surface looks. Materials are shared assets: every renderer holding the same
// material shows a change to it at once (the garage paints the car that is then driven).
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace parkade {

class Material {
 public:
  explicit Material(std::string name, glm::vec4 color = glm::vec4(1.0f))
      : name(std::move(name)), color(color) {}
  static std::shared_ptr<Material> Create(std::string name, glm::vec4 color = glm::vec4(1.0f),
                                          std::shared_ptr<Texture> texture = nullptr);

  std::string name;
  glm::vec4 color{1.0f};
  std::shared_ptr<Texture> mainTexture;  // null: plain colour
  glm::vec2 mainTextureOffset{0.0f};
  glm::vec2 mainTextureScale{1.0f};
  glm::vec3 emission{0.0f};  // lamps, markers
  float glossiness = 0.3f;
  float reflection = 0.0f;  // the sky mirrored in a clear coat or glass, most at grazing angles
  bool transparent = false;  // blended, drawn after opaque surfaces
  bool unlit = false;        // ignores lighting (markers, sky)
};
using MaterialRef = std::shared_ptr<Material>;

}  // namespace parkade
