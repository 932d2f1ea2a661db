#include "platform/render/RasteriserThreads.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <set>

#include "platform/device/Window.h"
#include "platform/render/GlRenderer.h"

namespace parkade {
namespace {

// A renderer started on a software GL driver leaves each of the driver's rasteriser threads
// on one core of its own, all of them cores the game may run on.
TEST(RasteriserThreads, EachRasteriserOfANewRendererKeepsACoreOfItsOwn) {
  if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY unset); run under xvfb-run";
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
  const int cores = CPU_COUNT(&allowed);
  if (cores < 2) GTEST_SKIP() << "one core: nothing to spread";
  WindowOptions wo;
  wo.hidden = true;
  wo.width = 64;
  wo.height = 64;
  std::string why;
  auto window = Window::Open(wo, &why);
  ASSERT_TRUE(window) << why;
  GlRenderer renderer(window);
  const std::vector<RasteriserThreads::Pinned> threads = RasteriserThreads::Current();
  if (threads.empty()) GTEST_SKIP() << "the GL driver runs no rasteriser threads of its own";
  std::set<int> used;
  for (const RasteriserThreads::Pinned& t : threads) {
    ASSERT_GE(t.core, 0) << "rasteriser " << t.index << " may still run on any core";
    EXPECT_TRUE(CPU_ISSET(t.core, &allowed)) << "rasteriser " << t.index << " on core " << t.core;
    used.insert(t.core);
  }
  if (static_cast<int>(threads.size()) <= cores) {
    EXPECT_EQ(used.size(), threads.size()) << "two rasterisers share a core while another is free";
  }
}

}  // namespace
}  // namespace parkade
