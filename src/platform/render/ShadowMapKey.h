#pragma once
// ShadowMapKey: what the sun's shadow map was last drawn from (the sun's view, the map's size,
// each caster's mesh and placement). While none of it changes, the map still holds the right
// depths and is not drawn again: in the garage the car stands still under a still sun, and the
// orbiting camera moves the fitted view only every other frame or so.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

struct DrawItem;
class Mesh;

class ShadowMapKey {
 public:
  // True when the map drawn last time from the same view, size and casters is still valid;
  // otherwise records these as what the map is about to be drawn from and returns false.
  bool Unchanged(const glm::mat4& viewProjection, int size, const std::vector<const DrawItem*>& casters);

 private:
  struct Caster {
    const Mesh* mesh = nullptr;
    std::uint64_t version = 0;
    glm::mat4 model{1.0f};
    bool operator==(const Caster&) const = default;
  };
  bool valid_ = false;
  glm::mat4 viewProjection_{1.0f};
  int size_ = 0;
  std::vector<Caster> casters_, scratch_;
};

}  // namespace parkade
