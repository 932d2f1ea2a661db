#pragma once
// UiRenderer: draws the UI's draw list over the 3D view. The list is laid out in the UI's
// pixels (Input::screenSize()); when the target differs in size (a screenshot), it is scaled.
// A batch without a texture is drawn by a shader that reads none; a rounded one by a shader that
// works out how much of each pixel its rectangle covers.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/ShaderProgram.h"
#include "platform/render/StreamVertexBuffer.h"
#include "platform/render/UiDrawList.h"

namespace parkade {

class GpuResources;

class UiRenderer {
 public:
  explicit UiRenderer(bool gles);
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Returns the number of draw calls.
  int Draw(const UiDrawList& list, glm::ivec2 uiSize, glm::ivec2 targetSize, GpuResources& gpu);
  // Sets the depth under the list's opaque rectangles to the nearest, colour untouched, so the
  // 3D drawn next into this target shades none of the pixels the UI will paint over. Call
  // after the view's clear; the viewport is left at the whole target.
  void DrawOccluders(const UiDrawList& list, glm::ivec2 uiSize, glm::ivec2 targetSize);

 private:
  ShaderProgram shader_;
  ShaderProgram plain_;  // batches without a texture
  ShaderProgram rounded_;  // rounded rectangles worked out per pixel
  ShaderProgram occluder_;
  StreamVertexBuffer vertices_;
  StreamVertexBuffer occluderVertices_;
  std::vector<UiVertex> staging_;
  std::vector<UiCover> covers_;
  std::vector<std::size_t> counts_;
  std::vector<glm::vec2> corners_;
};

}  // namespace parkade
