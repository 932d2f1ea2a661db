/*
 * Checks the frame times FramePacer reports and the sleep it adds without vsync; the first test
 * passes in its own time points, the second needs the real clock.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/FramePacer.h"

namespace parkade::test {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, FirstFrameIsOneTargetFrameThenRealTimeCappedAfterAStall) {
  FramePacer pacer(50, true);
  const auto t0 = FramePacer::Clock::time_point(10s);
  // With no earlier tick to measure from, the target rate decides: 1 / 50 = 0.02 s.
  EXPECT_FLOAT_EQ(pacer.Tick(t0), 0.02f);
  EXPECT_NEAR(pacer.Tick(t0 + 7ms), 0.007f, 1e-5);
  EXPECT_FLOAT_EQ(pacer.Tick(t0 + 7ms + 3s), FramePacer::kMaxFrameSeconds) << "a stall is not replayed";
  EXPECT_NEAR(pacer.Tick(t0 + 7ms + 3s + 16ms), 0.016f, 1e-5);
}

TEST(FramePacer, WithoutVsyncWaitSleepsOutTheFrame) {
  FramePacer pacer(100, false);
  pacer.Tick();
  const auto start = FramePacer::Clock::now();
  pacer.Wait();
  EXPECT_GE(FramePacer::Clock::now() - start, 8ms) << "the 10 ms frame was mostly left to sleep";
}

}  // namespace
}  // namespace parkade::test
