#pragma once
// NullRenderer: the headless sessions' renderer. It draws nothing and counts the frames it
// was asked for.
#include "platform/render/Renderer.h"

namespace parkade {

class NullRenderer final : public Renderer {
 public:
  void Render(glm::ivec2, unsigned) override { ++frames_; }
  const RenderStats& stats() const override { return stats_; }
  long frames() const { return frames_; }

 private:
  RenderStats stats_;
  long frames_ = 0;
};

}  // namespace parkade
