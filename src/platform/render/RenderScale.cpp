/*
 * Smooths frame times and moves the scale a step at a time, leaving it alone between two
 * thresholds.
 */
#include "platform/render/RenderScale.h"

#include <algorithm>

namespace parkade {

float RenderScale::Update(float setting, bool automatic, float frameSeconds, float budgetSeconds) {
  setting = std::clamp(setting, kLowest, 1.0f);
  if (!automatic) {
    scale_ = setting;
    average_ = 0.0f;
    sinceStep_ = 0;
    return scale_;
  }
  scale_ = std::min(scale_, setting);
  // Zero means no sample yet, so the first frame seeds the average.
  average_ = average_ == 0.0f ? frameSeconds : average_ + 0.1f * (frameSeconds - average_);
  if (++sinceStep_ < kSettle) return scale_;
  // With a budget of 16.7 ms, it steps down above 18.3 and up below 11.7.
  if (average_ > budgetSeconds * 1.1f && scale_ > kLowest + 1e-4f) {
    scale_ = std::max(kLowest, scale_ - kStep);
    sinceStep_ = 0;
  } else if (average_ < budgetSeconds * 0.7f && scale_ < setting - 1e-4f) {
    scale_ = std::min(setting, scale_ + kStep);
    sinceStep_ = 0;
  }
  return scale_;
}

}  // namespace parkade
