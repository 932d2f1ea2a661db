#pragma once
// The picture an ad shows: a generated evening landscape (sky, sun, hills, a road to the
// horizon) whose colours change with `variant`, so consecutive ads don't look the same.
// The same variant always gives the same pixels.
#include <memory>

#include "platform/render/Texture.h"

namespace parkade {

class AdPicture {
 public:
  static constexpr int kWidth = 512;
  static constexpr int kHeight = 288;

  static std::shared_ptr<Texture> Make(int variant);
};

}  // namespace parkade
