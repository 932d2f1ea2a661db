#pragma once
// ChunkDistance: on a group of the city's still geometry (one child per chunk), shows each
// chunk only while the main camera is within `reach` of it — the detail a distant block does
// not need (trees, lamp posts, yards) is left out of the far view.
#include <vector>

#include <glm/glm.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace parkade {

class ChunkDistance : public Behaviour {
  PARKADE_COMPONENT(ChunkDistance)
 public:
  struct Chunk {
    Ref<GameObject> object;
    glm::vec2 centre{0.0f};
  };
  std::vector<Chunk> chunks;
  float reach = 250.0f;
  float halfDiagonal = 106.0f;  // a chunk goes only when all of it is out of reach

  void LateUpdate() override;
};

}  // namespace parkade
