#include "platform/ui/UiBatcher.h"

namespace parkade {

void UiBatcher::Begin(UiDrawList& list) {
  // Last frame's arrays first, then the spares left over from it.
  for (UiBatch& b : batches_) list.batches.push_back(std::move(b));
  batches_.swap(list.batches);
  list.Clear();
  used_ = 0;
}

std::vector<UiVertex>& UiBatcher::Vertices(const std::shared_ptr<Texture>& texture, glm::ivec4 clip) {
  if (used_ > 0) {
    UiBatch& last = batches_[used_ - 1];
    if (last.texture == texture && last.clip == clip) return last.vertices;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  UiBatch& b = batches_[used_++];
  b.texture = texture;
  b.clip = clip;
  b.vertices.clear();
  return b.vertices;
}

void UiBatcher::Publish(UiDrawList& list) {
  // The spare arrays beyond this frame's batches stay here for the next frame.
  std::vector<UiBatch> spare(std::make_move_iterator(batches_.begin() + static_cast<long>(used_)),
                             std::make_move_iterator(batches_.end()));
  batches_.resize(used_);
  list.batches.swap(batches_);
  batches_ = std::move(spare);
  for (UiBatch& b : batches_) b.texture.reset();
}

}  // namespace parkade
