#pragma once
// UiBatcher: collects a frame's UI triangles into batches (consecutive draws with the same
// texture and clip share one), reusing the vertex arrays of the list it fills last time, so a
// steady UI allocates nothing from frame to frame.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/render/UiDrawList.h"

namespace parkade {

class UiBatcher {
 public:
  // Takes back the batches of `list` (drawn by now) to reuse their arrays; empties it.
  void Begin(UiDrawList& list);
  // The vertex array to append to for this texture and clip.
  std::vector<UiVertex>& Vertices(const std::shared_ptr<Texture>& texture, glm::ivec4 clip);
  // Hands this frame's batches to `list`.
  void Publish(UiDrawList& list);

 private:
  std::vector<UiBatch> batches_;
  std::size_t used_ = 0;
};

}  // namespace parkade
