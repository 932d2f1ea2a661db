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
  // The ends run square to the piece's entry (+Z) and to its exit connector, as the
  // neighbouring pieces' ends do.
  std::vector<glm::vec2> side(n);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 d(0.0f, 1.0f);
    if (i + 1 == n) {
      if (const Transform* exit = t.GetChild(0)) {
        const glm::vec3 f = exit->localRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        d = glm::normalize(glm::vec2(f.x, f.z));
      }
    } else if (i > 0) {
      d = glm::normalize(Dir(roadLine[i - 1], roadLine[i]) + Dir(roadLine[i], roadLine[i + 1]));
    }
    side[i] = glm::vec2(d.y, -d.x) * halfWidth;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const glm::vec2 a = roadLine[i], b = roadLine[i + 1];
    quads.push_back({world(a - side[i]), world(a + side[i]), world(b + side[i + 1]), world(b - side[i + 1])});
  }
  return quads;
}

}  // namespace parkade
