#pragma once
// How the platform services start: with a window and real devices, or headless (null
// renderer, recording audio, no window) for scripts, tests and benchmarks.

namespace parkade {

class Engine;

struct PlatformOptions {
  bool headless = true;
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// Each service adds its engine systems and its script commands (commands once per process).
void InstallDevice(Engine& engine, const PlatformOptions& options);
void InstallRender(Engine& engine, const PlatformOptions& options);
void InstallUi(Engine& engine, const PlatformOptions& options);
void InstallAnimation(Engine& engine, const PlatformOptions& options);
void InstallAudio(Engine& engine, const PlatformOptions& options);
void InstallPhysics(Engine& engine, const PlatformOptions& options);
void InstallVehicle(Engine& engine, const PlatformOptions& options);
void InstallAds(Engine& engine, const PlatformOptions& options);
void InstallAnalytics(Engine& engine, const PlatformOptions& options);
void InstallCalendar(Engine& engine, const PlatformOptions& options);
void InstallTraffic(Engine& engine, const PlatformOptions& options);

}  // namespace parkade
