/*
 * Creates an SDL window together with its GL context, trying the allowed kinds of context in turn,
 * then forwards size, fullscreen and swap calls to SDL. Open hands out a window only when both
 * handles are set, which is why the other methods use them unchecked.
 */
#include "platform/device/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

namespace parkade {

namespace {

// Must run before SDL_CreateWindow, which picks the window's pixel format from these attributes.
// The reset drops whatever an earlier attempt had asked for.
void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

bool Window::DisplayAvailable() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#endif
  // A variable that is set but empty counts as missing.
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::shared_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::shared_ptr<Window>();
  };
  if (!DisplayAvailable()) return fail("no display (DISPLAY is not set; run under xvfb-run)");
  // The game handles Ctrl+C itself, so it can leave through its normal shutdown.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fail(std::string("cannot start SDL video: ") + SDL_GetError());

  std::shared_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__
  const bool esOnly = true;  // a browser offers WebGL 2, which is OpenGL ES 3.0
#else
  const bool esOnly = options.gles;
#endif
  // `false` stands for desktop GL, tried first, and `true` for ES. Each try gets a new window,
  // because the attributes are bound when the window is created.
  const std::vector<bool> flavours = esOnly ? std::vector<bool>{true} : std::vector<bool>{false, true};
  for (bool gles : flavours) {
    RequestContext(gles);
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!w->window_) continue;
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (w->context_) {
      w->gles_ = gles;
      break;
    }
    // The handle is cleared as well, or the destructor would destroy the same window again if no
    // later try succeeds.
    SDL_DestroyWindow(w->window_);
    w->window_ = nullptr;
  }
  if (!w->context_) {
    // The message is fetched before the subsystem is released, as that call may change SDL's last
    // error.
    const std::string why = std::string("cannot create an OpenGL 3.3 or ES 3.0 context: ") + SDL_GetError();
    // Gives back the reference taken by SDL_InitSubSystem above; SDL counts them, so video stays
    // up for other open windows.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why);
  }
  // The swap interval set next applies to the current context.
  SDL_GL_MakeCurrent(w->window_, w->context_);
  // Records what the driver granted: a refused interval leaves vsync() false, and the window still
  // opens.
  w->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  return w;
}

// SDL's video stays up once started, until the process ends: shutting it down unloads the GL
// driver, and the next window (tests open many) would load and compile it all again.
Window::~Window() {
  // The context goes first, while the window it was made for still exists.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::fullscreen() const {
  // The desktop flag includes the bit of SDL_WINDOW_FULLSCREEN, so either kind of fullscreen gives
  // true.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }
void Window::Swap() { SDL_GL_SwapWindow(window_); }
std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

}  // namespace parkade
