#pragma once
// Frustum: the six planes of a view-projection volume, for culling boxes before they are drawn.
#include <array>

#include <glm/glm.hpp>

namespace parkade {

class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane (so it may keep a few boxes that
  // are just outside a corner; it never drops a visible one).
  bool Intersects(const glm::vec3& min, const glm::vec3& max) const;

  // The world box around a model-space box placed by `model`.
  static void TransformBox(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max,
                           glm::vec3& outMin, glm::vec3& outMax);

 private:
  std::array<glm::vec4, 6> planes_;  // xyz inward normal, w offset
};

}  // namespace parkade
