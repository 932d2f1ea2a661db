#pragma once
// Triangle helpers shared by the graphics: local canvas-unit shapes mapped to window pixels.
// A sprite's uv rectangle is (u0, v0, u1, v1) with v0 at the sprite's TOP edge (texture row 0
// is the top row), so a local rectangle's top-left corner takes (u0, v0).
#include <vector>

#include "platform/render/UiDrawList.h"
#include "platform/ui/UiGeometry.h"

namespace parkade {

inline void AppendQuad(std::vector<UiVertex>& out, const UiAffine& toWindow, const UiRect& r,
                       glm::vec4 uv, glm::vec4 color) {
  const UiVertex tl{toWindow.Apply({r.min.x, r.max.y}), {uv.x, uv.y}, color};
  const UiVertex tr{toWindow.Apply({r.max.x, r.max.y}), {uv.z, uv.y}, color};
  const UiVertex br{toWindow.Apply({r.max.x, r.min.y}), {uv.z, uv.w}, color};
  const UiVertex bl{toWindow.Apply({r.min.x, r.min.y}), {uv.x, uv.w}, color};
  for (const UiVertex& v : {tl, tr, br, tl, br, bl}) out.push_back(v);
}

// The uv of a local point inside `r`, for a sprite drawn over all of `r`.
inline glm::vec2 UvAt(const UiRect& r, glm::vec4 uv, glm::vec2 p) {
  const glm::vec2 size = glm::max(r.size(), glm::vec2(1e-6f));
  const glm::vec2 t = (p - r.min) / size;
  return {uv.x + (uv.z - uv.x) * t.x, uv.w + (uv.y - uv.w) * t.y};
}

}  // namespace parkade
