#include "custom/CoursePiece.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

glm::vec2 Dir(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 d = b - a;
  const float len = glm::length(d);
  return len < 1e-6f ? glm::vec2(0.0f, 1.0f) : d / len;
}

}  // namespace

std::vector<CoursePiece::Quad> CoursePiece::Footprint() const {
  std::vector<Quad> quads;
  const std::size_t n = roadLine.size();
  if (n < 2) return quads;
  const Transform& t = transform();
  auto world = [&](glm::vec2 local) {
    const glm::vec3 w = t.TransformPoint({local.x, 0.0f, local.y});
    return glm::vec2(w.x, w.z);
  };
  // The sides at each point run square to the line there (the mean of the steps either
  // side), so neighbouring quads share their edge and a bend leaves no gap.
  std::vector<glm::vec2> side(n);
  for (std::size_t i = 0; i < n; ++i) {
    const glm::vec2 before = Dir(roadLine[i == 0 ? 0 : i - 1], roadLine[i == 0 ? 1 : i]);
    const glm::vec2 after = Dir(roadLine[i + 1 < n ? i : n - 2], roadLine[i + 1 < n ? i + 1 : n - 1]);
    const glm::vec2 d = glm::normalize(before + after);
    side[i] = glm::vec2(d.y, -d.x) * halfWidth;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 a = roadLine[i], b = roadLine[i + 1];
    quads.push_back({world(a - side[i]), world(a + side[i]), world(b + side[i + 1]), world(b - side[i + 1])});
  }
  return quads;
}

}  // namespace parkade
