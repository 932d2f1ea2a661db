#pragma once
// UiRenderer: draws the UI's draw list over the 3D view. The list is laid out in the UI's
// pixels (Input::screenSize()); when the target differs in size (a screenshot), it is scaled.
// A batch without a texture is drawn by a shader that reads none.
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

 private:
  ShaderProgram shader_;
  ShaderProgram plain_;  // batches without a texture
  StreamVertexBuffer vertices_;
  std::vector<UiVertex> staging_;
};

}  // namespace parkade
