#include "platform/render/Frustum.h"

#include <cmath>

namespace parkade {

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix, combined as in Gribb and Hartmann's plane extraction.
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0.0f) p /= len;
  }
}

bool Frustum::Intersects(const glm::vec3& min, const glm::vec3& max) const {
  for (const auto& p : planes_) {
    // The corner furthest along the plane's normal: if even it is behind, all are.
    const glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
    if (glm::dot(glm::vec3(p), far) + p.w < 0.0f) return false;
  }
  return true;
}

void Frustum::TransformBox(const glm::mat4& model, const glm::vec3& min, const glm::vec3& max,
                           glm::vec3& outMin, glm::vec3& outMax) {
  // Arvo's method: the centre moves, the half extent grows by the absolute rotation-scale.
  const glm::vec3 centre = 0.5f * (min + max);
  const glm::vec3 half = 0.5f * (max - min);
  const glm::vec3 c = glm::vec3(model * glm::vec4(centre, 1.0f));
  glm::vec3 e(0.0f);
  for (int col = 0; col < 3; ++col)
    for (int row = 0; row < 3; ++row) e[row] += std::fabs(model[col][row]) * half[col];
  outMin = c - e;
  outMax = c + e;
}

}  // namespace parkade
