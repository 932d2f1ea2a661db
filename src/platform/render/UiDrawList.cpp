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

UiDrawList& UiDrawList::Frame() {
  static UiDrawList frame;
  return frame;
}

}  // namespace parkade
