/*
 * Passes the name and colour to the constructor, then attaches the texture; null leaves it
 * untextured.
 */
#include "platform/render/Material.h"

namespace parkade {

std::shared_ptr<Material> Material::Create(std::string name, glm::vec4 color,
                                           std::shared_ptr<Texture> texture) {
  auto m = std::make_shared<Material>(std::move(name), color);
  m->mainTexture = std::move(texture);
  return m;
}

}  // namespace parkade
