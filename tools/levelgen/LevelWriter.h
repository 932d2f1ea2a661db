#pragma once
// LevelWriter: a level as the text of its file (docs/levels.md), laid out one thing a line
// like the hand-written files, numbers to the millimetre, so the same level always gives the
// same bytes.
#include <string>

#include "content/levels/LevelDesc.h"

namespace parkade {

class LevelWriter {
 public:
  static std::string Text(const LevelDesc& level);
};

}  // namespace parkade
