#pragma once
// Window: an SDL window with an OpenGL context (3.3 core, or OpenGL ES 3.0 where desktop GL
// is missing). Resizable and high-DPI aware; F11 toggles desktop fullscreen through
// ToggleFullscreen. A hidden window gives a context for off-screen rendering (screenshots
// of headless sessions).
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace parkade {

struct WindowOptions {
  std::string title = "Parkade";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool hidden = false;
  bool vsync = true;
  bool gles = false;  // ask for OpenGL ES 3.0 only (as on phones), not desktop GL first
};

class Window {
 public:
  // Null with `error` set when there is no display or no suitable GL context.
  static std::shared_ptr<Window> Open(const WindowOptions& options, std::string* error);
  // A display server to connect to (X11 or Wayland).
  static bool DisplayAvailable();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  glm::ivec2 size() const;          // in window coordinates (what mouse events use)
  glm::ivec2 drawableSize() const;  // in pixels (what GL draws)
  void ToggleFullscreen();
  bool fullscreen() const;
  void MakeCurrent();
  void Swap();
  bool vsync() const { return vsync_; }
  bool gles() const { return gles_; }
  std::uint32_t id() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool gles_ = false;
};

}  // namespace parkade
