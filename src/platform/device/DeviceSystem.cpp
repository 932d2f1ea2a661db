/*
 * Ties one session to its window, event pump and quit signals. The constructor resets Device and
 * stops there when headless; otherwise it opens the window and builds the pump on it. Each frame
 * pumps events before Input::BeginFrame, so that input which has just arrived shows in the same
 * frame.
 */
#include "platform/device/DeviceSystem.h"

#include <csignal>

#include "platform/device/Device.h"
#include "platform/device/EventPump.h"
#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/scene/Engine.h"

namespace parkade {

namespace {

volatile std::sig_atomic_t gQuitSignal = 0;

void OnQuitSignal(int) { gQuitSignal = 1; }

void CatchQuitSignals() {
  struct sigaction sa = {};
  sa.sa_handler = OnQuitSignal;
  sa.sa_flags = SA_RESETHAND;  // the second Ctrl+C is the default one
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

}  // namespace

DeviceSystem::DeviceSystem(Engine& engine, const PlatformOptions& options)
    : engine_(engine), headless_(options.headless) {
  Device::BeginSession(headless_);
  if (headless_) return;
  WindowOptions wo;
  wo.width = options.width;
  wo.height = options.height;
  wo.fullscreen = options.fullscreen;
  window_ = Window::Open(wo, &windowError_);
  // Without a window there is no pump either, which is why BeginFrame and quitRequested test
  // pump_.
  if (!window_) return;
  // SDL keeps the screen awake from the start; the game asks for that only while driving.
  Device::SetKeepScreenOn(Device::keepScreenOn());
  pump_ = std::make_unique<EventPump>(*window_);
  pump_->onPause = [this](bool paused) { engine_.SetApplicationPaused(paused); };
  // The flag outlives a session, so an old signal would end this one at once.
  gQuitSignal = 0;
  CatchQuitSignals();
}

DeviceSystem::~DeviceSystem() = default;

void DeviceSystem::BeginFrame() {
  if (pump_) pump_->Pump();
  Input::BeginFrame();
}

bool DeviceSystem::quitRequested() const {
  return gQuitSignal != 0 || (pump_ && pump_->quitRequested());
}

}  // namespace parkade
