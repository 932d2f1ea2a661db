#pragma once
// DeviceSystem: the device's part of the frame. At BeginFrame a windowed session drains the
// window's events into Input; every session then turns this frame's presses into edges
// (Input::BeginFrame). Headless sessions have no window and read only what the script feeds.
//
// Quitting: closing the window, or Ctrl+C / SIGTERM (a second Ctrl+C ends the process at once).
#include <memory>
#include <string>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/PlatformOptions.h"

namespace parkade {

class Engine;
class EventPump;
class Window;

class DeviceSystem : public EngineSystem {
 public:
  DeviceSystem(Engine& engine, const PlatformOptions& options);
  ~DeviceSystem() override;

  void BeginFrame() override;

  bool headless() const { return headless_; }
  // The game window; null when headless or when it could not be opened (see windowError).
  const std::shared_ptr<Window>& window() const { return window_; }
  const std::string& windowError() const { return windowError_; }
  bool quitRequested() const;

 private:
  Engine& engine_;
  bool headless_;
  std::shared_ptr<Window> window_;
  std::unique_ptr<EventPump> pump_;
  std::string windowError_;
};

}  // namespace parkade
