#include "platform/render/UiDrawList.h"

namespace parkade {

UiBatch& UiDrawList::Batch(const std::shared_ptr<Texture>& texture, glm::ivec4 clip) {
  if (!batches.empty()) {
    UiBatch& last = batches.back();
    if (last.texture == texture && last.clip == clip) return last;
  }
  batches.push_back(UiBatch{texture, clip, {}});
  return batches.back();
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max,
                         glm::vec4 uv, glm::vec4 color, glm::ivec4 clip) {
  auto& v = Batch(texture, clip).vertices;
  const UiVertex tl{{min.x, min.y}, {uv.x, uv.y}, color};
  const UiVertex tr{{max.x, min.y}, {uv.z, uv.y}, color};
  const UiVertex br{{max.x, max.y}, {uv.z, uv.w}, color};
  const UiVertex bl{{min.x, max.y}, {uv.x, uv.w}, color};
  v.insert(v.end(), {tl, tr, br, tl, br, bl});
}

void UiDrawList::OpaqueRects(std::vector<glm::vec4>& out) const {
  out.clear();
  for (const UiBatch& b : batches) {
    if (b.texture || b.clip.z != 0) continue;
    const std::vector<UiVertex>& v = b.vertices;
    for (std::size_t i = 0; i + 6 <= v.size(); i += 6) {
      // A quad as AddQuad and the widgets lay it: top-left, top-right, bottom-right, then
      // top-left, bottom-right, bottom-left.
      const glm::vec2 tl = v[i].position, tr = v[i + 1].position, br = v[i + 2].position, bl = v[i + 5].position;
      const bool rect = v[i + 3].position == tl && v[i + 4].position == br && tl.y == tr.y && tr.x == br.x &&
                        bl.x == tl.x && bl.y == br.y;
      bool opaque = true;
      for (std::size_t k = i; k < i + 6; ++k) opaque = opaque && v[k].color.a >= 1.0f;
      if (!rect || !opaque) continue;
      const glm::vec2 lo = glm::min(tl, br), hi = glm::max(tl, br);
      if (hi.x > lo.x && hi.y > lo.y) out.emplace_back(lo, hi);
    }
  }
}

UiDrawList& UiDrawList::Frame() {
  static UiDrawList frame;
  return frame;
}

}  // namespace parkade
