#pragma once
// UiBatcher: collects a frame's UI triangles into batches (consecutive draws with the same
// texture and clip share one), reusing the vertex arrays of the list it fills last time, so a
// steady UI allocates nothing from frame to frame. On publishing, a batch joins an earlier one
// of the same texture and clip when nothing drawn between them overlaps it: the HUD's buttons,
// each a panel, a label and an icon, then share their draws instead of taking three each.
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
  // The vertex array of rounded rectangles (UiBatch::rounded) for this clip.
  std::vector<UiVertex>& Rounded(glm::ivec4 clip);
  // Hands this frame's batches to `list`.
  void Publish(UiDrawList& list);

 private:
  // Moves batches into earlier ones where the picture stays the same; the emptied ones are
  // left at the end, [0, returned) are this frame's.
  std::size_t Merge();
  std::vector<UiVertex>& Batch(const std::shared_ptr<Texture>& texture, glm::ivec4 clip, bool rounded);

  std::vector<UiBatch> batches_;
  std::size_t used_ = 0;
  // Scratch kept between frames: each kept batch's vertex bounds, and which batch they belong to.
  std::vector<glm::vec4> bounds_;
  std::vector<std::size_t> owners_;
};

}  // namespace parkade
