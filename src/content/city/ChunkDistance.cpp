/*
 * Each late update compares the camera's ground distance, height left out, with each chunk's
 * centre and switches only the objects whose state must change.
 */
#include "content/city/ChunkDistance.h"

#include "platform/render/Camera.h"

namespace parkade {

void ChunkDistance::LateUpdate() {
  const Camera* cam = Camera::main();
  if (!cam) return;
  const glm::vec3 eye = cam->transform().position();
  for (const Chunk& c : chunks) {
    GameObject* g = c.object.get();
    if (!g) continue;
    const bool show = glm::distance(glm::vec2(eye.x, eye.z), c.centre) < reach + halfDiagonal;
    if (g->activeSelf() != show) g->SetActive(show);
  }
}

}  // namespace parkade
