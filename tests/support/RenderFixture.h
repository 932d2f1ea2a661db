#pragma once
// A fixture for tests that draw with the real renderer: skipped without a display, the input
// and the UI's draw list emptied, the render system installed on an engine of its own.
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/PlatformOptions.h"

namespace parkade::test {

class RenderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY unset); run under xvfb-run";
    Input::Reset();
    UiDrawList::Frame().Clear();
    InstallRender(engine, PlatformOptions{});
    render = engine.GetSystem<RenderSystem>();
  }
  void TearDown() override { UiDrawList::Frame().Clear(); }

  Engine engine;
  RenderSystem* render = nullptr;
};

}  // namespace parkade::test
