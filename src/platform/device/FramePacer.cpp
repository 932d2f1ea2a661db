/*
 * Measures the time between frames and sleeps off what is left of each one. Tick comes first in a
 * frame, since it sets the deadline that Wait sleeps until.
 */
#include "platform/device/FramePacer.h"

#include <algorithm>
#include <thread>

namespace parkade {

// A rate of 0 or less counts as 1, so the division is always defined.
FramePacer::FramePacer(int fps, bool vsync)
    : frame_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / std::max(fps, 1)))),
      vsync_(vsync) {}

float FramePacer::Tick() { return Tick(Clock::now()); }

float FramePacer::Tick(Clock::time_point now) {
  float dt = std::chrono::duration<float>(frame_).count();
  if (started_) dt = std::chrono::duration<float>(now - last_).count();
  started_ = true;
  last_ = now;
  // Counted from this Tick, so a late frame is not made up for by shorter ones.
  deadline_ = now + frame_;
  return std::clamp(dt, 0.0f, kMaxFrameSeconds);
}

void FramePacer::Wait() {
  if (vsync_) return;
  std::this_thread::sleep_until(deadline_);
}

}  // namespace parkade
