#pragma once
// EventPump: turns the window's SDL events into Input state, once per frame before
// Input::BeginFrame.
//
//   keyboard            Input keys (key repeat ignored); F11 also toggles fullscreen
//   left mouse button   the primary pointer; wheel -> scroll
//   touches             the first finger down: the primary pointer (SDL's mouse events made
//                       from touches are ignored); further fingers: pointers 1 to 4
//   game controller     left stick x -> steer, right trigger -> throttle, left trigger -> brake;
//                       left stick both ways -> the stick the menus' focus follows;
//                       d-pad -> arrow keys, A -> Return, B and Start -> Escape
//   accelerometer       tilt, when the device has one
//   right mouse button  held: tilt emulated from the mouse's horizontal position (left edge
//                       -1, centre 0, right edge +1); released: tilt back to 0
//   window close, quit  quitRequested()
//   minimise / restore  application pause / resume
//   focus lost / gained Input's focus (keys let go; a driving scene pauses)
//
// Pointer positions are in drawable pixels, the same units as Input::screenSize().
#include <array>
#include <cstdint>
#include <functional>

#include <glm/glm.hpp>

#include "platform/device/Input.h"

union SDL_Event;

namespace parkade {

class Window;

class EventPump {
 public:
  explicit EventPump(Window& window);
  ~EventPump();
  EventPump(const EventPump&) = delete;
  EventPump& operator=(const EventPump&) = delete;

  // Drains the event queue. Returns false once the player asked to quit.
  bool Pump();
  void Handle(const SDL_Event& e);
  bool quitRequested() const { return quit_; }
  // Called with true when the window is minimised, false when restored.
  std::function<void(bool)> onPause;

  static float EmulatedTilt(float x, float width);
  static Key KeyFromSdl(std::int32_t keycode);

 private:
  void HandleMouse(const SDL_Event& e);
  void HandleTouch(const SDL_Event& e);
  void HandleController(const SDL_Event& e);
  void HandleWindow(const SDL_Event& e);
  glm::vec2 ToPixels(float x, float y) const;
  void RefreshScreenSize();
  void SetPaused(bool paused);

  Window& window_;
  void* controller_ = nullptr;  // SDL_GameController
  void* sensor_ = nullptr;      // SDL_Sensor (accelerometer)
  // The touch that drives each of Input's pointers; -1 none.
  std::array<std::int64_t, Input::kPointers> fingers_{-1, -1, -1, -1, -1};
  bool tiltEmulating_ = false;
  bool quit_ = false;
  bool paused_ = false;
  float steer_ = 0, throttle_ = 0, brake_ = 0;
  glm::vec2 stick_{0.0f};
};

}  // namespace parkade
