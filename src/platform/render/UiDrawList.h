#pragma once
// UiDrawList: what the UI wants drawn this frame, in window pixels (origin top-left), as
// textured, tinted triangles in back-to-front order. The UI fills it; the renderer draws it
// after the 3D view.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace parkade {

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
  // A rounded batch's rectangle, in the units of uv (which then is the point's offset from
  // its centre): half its size less the corner radius (x, y), the radius, and the width over
  // which its edge blends to transparent.
  glm::vec4 shape{0.0f};
};

struct UiBatch {
  std::shared_ptr<Texture> texture;  // null: plain colour, no lookup
  glm::ivec4 clip{0, 0, 0, 0};       // scissor x, y, w, h in window pixels; w == 0: none
  std::vector<UiVertex> vertices;    // triangles
  // Untextured rounded rectangles: the shader works out each pixel's cover from uv and shape.
  bool rounded = false;
};

// A quad that paints over whatever lies beneath it: its window rectangle (min x, min y, max x,
// max y) and where its vertices start among all the list's vertices, in draw order.
struct UiCover {
  glm::vec4 rect{0.0f};
  std::size_t first = 0;
};

struct UiDrawList {
  std::vector<UiBatch> batches;
  void Clear() { batches.clear(); }
  // Adds a quad, merging with the last batch when texture and clip match.
  void AddQuad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max,
               glm::vec4 uv, glm::vec4 color, glm::ivec4 clip = {0, 0, 0, 0});
  UiBatch& Batch(const std::shared_ptr<Texture>& texture, glm::ivec4 clip);
  // The quads that paint over whatever lies beneath them: untextured, unclipped, axis-aligned
  // and fully opaque. Nothing drawn under them shows.
  void Covers(std::vector<UiCover>& out) const;
  // All vertices in order, less what `covers` hide of the plain quads drawn before them: a
  // plain quad with a cover inside it keeps the four bands around the cover. `counts` gets
  // each batch's number of vertices.
  void VisibleVertices(const std::vector<UiCover>& covers, std::vector<UiVertex>& out,
                       std::vector<std::size_t>& counts) const;
  // This frame's list: the UI fills it at the end of the frame, the renderer draws it.
  static UiDrawList& Frame();

  // Headless frames leave the list unfilled, as nobody sees it, and set `refresh`; a picture
  // taken after all calls Refresh() first to fill it.
  std::function<void(UiDrawList&)> refresh;
  void Refresh() {
    if (auto fill = std::exchange(refresh, nullptr)) fill(*this);
  }
};

}  // namespace parkade
