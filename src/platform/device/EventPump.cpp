/*
 * Translates SDL events into Input's state and keeps what has to be remembered between events:
 * which finger owns which pointer, the last controller axes, and whether the mouse is emulating
 * tilt. Pump empties the queue and Handle sends each event to the handler for its kind. Quit and
 * pause do not go through Input: quit_ is polled by the owner, and onPause is called on a change.
 * Mouse and touch positions are both brought to drawable pixels first.
 */
#include "platform/device/EventPump.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Window.h"

namespace parkade {

namespace {

constexpr float kStickDeadZone = 0.12f;
constexpr float kGravity = 9.81f;

// SDL axes run from -32768 to 32767, so full left divides to slightly less than -1 and the clamp
// brings it back.
float Axis(Sint16 v) { return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f); }

// Rescales what lies beyond the dead zone so the output starts from 0 instead of jumping to 0.12:
// 0.12 gives 0, 0.56 gives (0.56 - 0.12) / 0.88 = 0.5, and 1 still gives 1. copysign makes the
// left side mirror the right.
float DeadZone(float v) {
  if (std::fabs(v) < kStickDeadZone) return 0.0f;
  return (v - std::copysign(kStickDeadZone, v)) / (1.0f - kStickDeadZone);
}

Key KeyFromControllerButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::Down;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::Right;
    case SDL_CONTROLLER_BUTTON_A: return Key::Return;
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START: return Key::Escape;
    default: return Key::Unknown;
  }
}

}  // namespace

EventPump::EventPump(Window& window) : window_(window) {
  // Touches drive the pointer themselves; SDL's copies as mouse events would double them.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  // The first accelerometer found is used; with none, sensor_ stays null and the destructor skips
  // it.
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
      sensor_ = SDL_SensorOpen(i);
      break;
    }
  }
  RefreshScreenSize();
}

EventPump::~EventPump() {
  // The devices are closed before their subsystems shut down, while their handles are still valid.
  if (controller_) SDL_GameControllerClose(static_cast<SDL_GameController*>(controller_));
  if (sensor_) SDL_SensorClose(static_cast<SDL_Sensor*>(sensor_));
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

// Maps 0..width onto -1..1: with a width of 1920, x = 480 gives 2 * 480 / 1920 - 1 = -0.5. A width
// of 0 gives no tilt instead of a division by zero.
float EventPump::EmulatedTilt(float x, float width) {
  if (width <= 0.0f) return 0.0f;
  return std::clamp(2.0f * x / width - 1.0f, -1.0f, 1.0f);
}

Key EventPump::KeyFromSdl(std::int32_t keycode) {
  switch (keycode) {
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_w: return Key::W;
    case SDLK_a: return Key::A;
    case SDLK_s: return Key::S;
    case SDLK_d: return Key::D;
    case SDLK_SPACE: return Key::Space;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK: return Key::Backspace;  // the phone's back button
    case SDLK_TAB: return Key::Tab;
    case SDLK_h: return Key::H;
    case SDLK_c: return Key::C;
    case SDLK_p: return Key::P;
    case SDLK_r: return Key::R;
    case SDLK_q: return Key::Q;
    case SDLK_e: return Key::E;
    case SDLK_t: return Key::T;
    case SDLK_F11: return Key::F11;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_1: return Key::Num1;
    case SDLK_2: return Key::Num2;
    case SDLK_3: return Key::Num3;
    default: return Key::Unknown;
  }
}

bool EventPump::Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(e);
  return !quit_;
}

void EventPump::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A repeat would toggle fullscreen again and again while F11 is held, and would press a key
      // anew after Input had let it go on focus loss or in SwallowKeys.
      if (e.key.repeat) break;
      const Key k = KeyFromSdl(e.key.keysym.sym);
      const bool down = e.type == SDL_KEYDOWN;
      if (k == Key::F11 && down) window_.ToggleFullscreen();
      if (k != Key::Unknown) Input::SetKey(k, down);
      break;
    }
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: HandleMouse(e); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleTouch(e); break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: HandleController(e); break;
    case SDL_SENSORUPDATE:
      // Landscape: the accelerometer's y axis reads gravity along the long side.
      if (!tiltEmulating_) Input::SetTilt(e.sensor.data[1] / kGravity);
      break;
    case SDL_WINDOWEVENT: HandleWindow(e); break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    default: break;
  }
}

void EventPump::HandleMouse(const SDL_Event& e) {
  if (e.type == SDL_MOUSEWHEEL) {
    Input::AddScroll(glm::vec2(e.wheel.preciseX, e.wheel.preciseY));
    return;
  }
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    const glm::vec2 p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
    Input::SetPointerPosition(p);
    // While the right button is held the tilt follows the mouse; sensor readings are skipped
    // meanwhile so the two do not fight over the value.
    if (tiltEmulating_) Input::SetTilt(EmulatedTilt(p.x, static_cast<float>(Input::screenSize().x)));
    return;
  }
  // A second guard next to the hint set in the constructor: a finger already moves its pointer
  // through HandleTouch.
  if (e.button.which == SDL_TOUCH_MOUSEID) return;
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  const glm::vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (e.button.button == SDL_BUTTON_LEFT) {
    Input::SetPointer(p, down);
  } else if (e.button.button == SDL_BUTTON_RIGHT) {
    tiltEmulating_ = down;
    Input::SetTilt(down ? EmulatedTilt(p.x, static_cast<float>(Input::screenSize().x)) : 0.0f);
  }
}

// The first finger down drives the primary pointer (as the mouse does); every further finger
// held meanwhile gets a pointer of its own, so a pedal and the steering work together.
void EventPump::HandleTouch(const SDL_Event& e) {
  const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
  // Look for the pointer this finger already owns. Failing that, only a finger going down may
  // claim one, and it takes the lowest free slot: if the first finger lifts while the second
  // stays, the next touch becomes the primary pointer again.
  int slot = -1;
  for (int i = 0; i < Input::kPointers; ++i)
    if (fingers_[static_cast<std::size_t>(i)] == id) slot = i;
  if (slot < 0 && e.type == SDL_FINGERDOWN)
    for (int i = 0; i < Input::kPointers && slot < 0; ++i)
      if (fingers_[static_cast<std::size_t>(i)] < 0) slot = i;
  if (slot < 0) return;  // more fingers than pointers, or one we never saw go down
  const glm::ivec2 px = Input::screenSize();
  // SDL gives touch positions as fractions of the window, so x = 0.25 on a 1920 pixel wide screen
  // is pixel 480.
  const glm::vec2 p(e.tfinger.x * static_cast<float>(px.x), e.tfinger.y * static_cast<float>(px.y));
  if (e.type == SDL_FINGERMOTION) {
    Input::SetPointerPosition(slot, p);
    return;
  }
  const bool down = e.type == SDL_FINGERDOWN;
  // Lifting the finger frees the slot for a later touch; the release itself still goes to the same
  // pointer below.
  fingers_[static_cast<std::size_t>(slot)] = down ? id : -1;
  Input::SetPointer(slot, p, down);
}

void EventPump::HandleController(const SDL_Event& e) {
  auto* pad = static_cast<SDL_GameController*>(controller_);
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // One controller at a time: others are ignored while this one is open. Here "which" is a
      // device index, whereas in the removal event it is an instance id, hence the lookup below.
      if (!pad) controller_ = SDL_GameControllerOpen(e.cdevice.which);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == e.cdevice.which) {
        SDL_GameControllerClose(pad);
        controller_ = nullptr;
        // A removed pad sends no more axis events, so without this a trigger held at that moment
        // would keep the throttle on.
        steer_ = throttle_ = brake_ = 0.0f;
        Input::SetController(0, 0, 0);
        stick_ = glm::vec2(0.0f);
        Input::SetControllerStick(stick_);
      }
      return;
    case SDL_CONTROLLERAXISMOTION: {
      const float v = Axis(e.caxis.value);
      // Each event carries a single axis. The left stick's x feeds both steering and menu focus;
      // triggers rest at 0, so they need no dead zone and only negative values are cut off.
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) steer_ = stick_.x = DeadZone(v);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = DeadZone(v);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) throttle_ = std::max(v, 0.0f);
      else if (e.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) brake_ = std::max(v, 0.0f);
      // All three values are sent each time, so a trigger event passes on the steering remembered
      // from an earlier one.
      Input::SetController(steer_, throttle_, brake_);
      Input::SetControllerStick(stick_);
      return;
    }
    default: {
      const Key k = KeyFromControllerButton(e.cbutton.button);
      if (k != Key::Unknown) Input::SetKey(k, e.type == SDL_CONTROLLERBUTTONDOWN);
      return;
    }
  }
}

void EventPump::HandleWindow(const SDL_Event& e) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: RefreshScreenSize(); break;
    case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Input::SetFocused(false); break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: Input::SetFocused(true); break;
    case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
    default: break;
  }
}

// Mouse events come in window units, which differ from pixels on high-density displays: in a 960
// wide window with a 1920 wide drawable, x = 100 becomes 200. An empty window returns the position
// unscaled, avoiding a division by zero.
glm::vec2 EventPump::ToPixels(float x, float y) const {
  const glm::vec2 win(window_.size());
  const glm::vec2 px(window_.drawableSize());
  if (win.x <= 0 || win.y <= 0) return {x, y};
  return {x * px.x / win.x, y * px.y / win.y};
}

// Restoring a maximised window also reports "restored"; only real changes reach the game.
void EventPump::SetPaused(bool paused) {
  // Minimising and going to the background can both report the same pause; onPause hears of it
  // once.
  if (paused == paused_) return;
  paused_ = paused;
  if (onPause) onPause(paused);
}

void EventPump::RefreshScreenSize() { Input::SetScreenSize(window_.drawableSize()); }

}  // namespace parkade
