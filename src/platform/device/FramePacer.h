#pragma once
// FramePacer: real frame times for the windowed loop, and a cap on the frame rate.
// With vsync the swap already waits for the display; without it (some drivers, Xvfb) the
// pacer sleeps out the rest of each frame so the game does not spin a core at 100 %.
#include <chrono>

namespace parkade {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr float kMaxFrameSeconds = 0.25f;  // after a stall, step at most this much

  FramePacer(int fps, bool vsync);
  // Seconds since the previous call (the first call: one frame at the target rate),
  // at most kMaxFrameSeconds.
  float Tick();
  float Tick(Clock::time_point now);
  // Sleeps until the next frame is due (nothing with vsync).
  void Wait();

 private:
  Clock::duration frame_;
  bool vsync_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::time_point deadline_{};
};

}  // namespace parkade
