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
  return Batch(texture, clip, false);
}

std::vector<UiVertex>& UiBatcher::Rounded(glm::ivec4 clip) { return Batch(nullptr, clip, true); }

std::vector<UiVertex>& UiBatcher::Batch(const std::shared_ptr<Texture>& texture, glm::ivec4 clip, bool rounded) {
  if (used_ > 0) {
    UiBatch& last = batches_[used_ - 1];
    if (last.texture == texture && last.clip == clip && last.rounded == rounded) return last.vertices;
  }
  if (used_ == batches_.size()) batches_.emplace_back();
  UiBatch& b = batches_[used_++];
  b.texture = texture;
  b.clip = clip;
  b.rounded = rounded;
  b.vertices.clear();
  return b.vertices;
}

namespace {

// The window rectangle (min x, min y, max x, max y) around a batch's vertices.
glm::vec4 BoundsOf(const std::vector<UiVertex>& v) {
  glm::vec2 lo(v.front().position), hi(v.front().position);
  for (const UiVertex& p : v) {
    lo = glm::min(lo, p.position);
    hi = glm::max(hi, p.position);
  }
  return {lo, hi};
}

// Whether two rectangles share pixels; rectangles that only touch share none, as the edge
// between them is filled for one side only.
bool Overlap(const glm::vec4& a, const glm::vec4& b) {
  return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w;
}

}  // namespace

std::size_t UiBatcher::Merge() {
  bounds_.clear();
  owners_.clear();
  std::size_t kept = 0;
  for (std::size_t n = 0; n < used_; ++n) {
    UiBatch& b = batches_[n];
    if (b.vertices.empty()) continue;
    const glm::vec4 box = BoundsOf(b.vertices);
    // Walk back over the kept batches while none of them overlaps this one: it may be drawn
    // before all of those, so it can join the first one of its own kind found there.
    std::size_t into = kept;
    for (std::size_t k = kept; k-- > 0;) {
      const UiBatch& earlier = batches_[k];
      if (earlier.texture == b.texture && earlier.clip == b.clip && earlier.rounded == b.rounded) {
        into = k;
        break;
      }
      bool covered = false;
      for (std::size_t i = 0; i < bounds_.size() && !covered; ++i) covered = owners_[i] == k && Overlap(bounds_[i], box);
      if (covered) break;
    }
    if (into == kept) {
      if (n != kept) std::swap(batches_[kept], b);
      ++kept;
    } else {
      std::vector<UiVertex>& to = batches_[into].vertices;
      to.insert(to.end(), b.vertices.begin(), b.vertices.end());
      b.vertices.clear();
    }
    bounds_.push_back(box);
    owners_.push_back(into);
  }
  return kept;
}

void UiBatcher::Publish(UiDrawList& list) {
  used_ = Merge();
  // The spare arrays beyond this frame's batches stay here for the next frame; they pass
  // through the list's own (empty) array, which keeps its storage from frame to frame.
  for (std::size_t n = used_; n < batches_.size(); ++n) list.batches.push_back(std::move(batches_[n]));
  batches_.resize(used_);
  list.batches.swap(batches_);
  for (UiBatch& b : batches_) b.texture.reset();
}

}  // namespace parkade
