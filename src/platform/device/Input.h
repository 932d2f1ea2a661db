#pragma once
// Input: the state of keyboard, pointer (mouse or first touch), game controller, tilt sensor
// and the on-screen driving controls, as the game reads it each frame.
//
// The device layer (SDL) and the script driver feed it through the Set*/Press* calls; the
// engine's frame start (BeginFrame) turns "pressed"/"released" into this-frame edges.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace parkade {

enum class Key : std::uint16_t {
  Unknown, Up, Down, Left, Right, W, A, S, D, Space, Escape, Return, Backspace, Tab,
  H, C, P, R, Q, E, T, F11, LeftShift, Num1, Num2, Num3, Count
};
Key KeyFromName(std::string_view name);  // "Up", "w", "space", "escape"... Unknown if none
std::string_view KeyName(Key k);

// The driving input the car reads: the sum of keyboard, controller, on-screen controls and
// the script driver's `drive` command.
struct DriveInput {
  float throttle = 0.0f;  // 0..1 forward pedal
  float brake = 0.0f;     // 0..1 (the foot brake / reverse pedal)
  float steer = 0.0f;     // -1 (left) .. 1 (right)
  bool handbrake = false;
};

class Input {
 public:
  // Keyboard.
  static bool GetKey(Key k);      // held
  static bool GetKeyDown(Key k);  // went down this frame
  static bool GetKeyUp(Key k);    // went up this frame
  static bool anyKeyDown();

  // Pointers in window pixels, origin top-left. Pointer 0 is the primary one (the mouse, or
  // the first finger down); 1 to kPointers - 1 are further fingers held at the same time, so
  // a pedal and the steering can be held at once.
  static constexpr int kPointers = 5;
  static glm::vec2 pointerPosition(int pointer = 0);
  static bool pointerHeld(int pointer = 0);
  static bool pointerDown(int pointer = 0);  // this frame
  static bool pointerUp(int pointer = 0);    // this frame
  static glm::vec2 scrollDelta();

  // Game controller (first one): left stick x, triggers 0..1.
  static float controllerSteer();
  static float controllerThrottle();
  static float controllerBrake();
  // Its left stick both ways, -1..1 past the dead zone, y growing downwards as on the screen
  // (x is the steering above): the menus' focus follows it.
  static glm::vec2 controllerStick();

  // Device tilt, -1..1 left/right (a sensor, or emulated from the mouse's x position).
  static float tilt();

  // Script driver's held driving input (overrides when set).
  static void SetScriptDrive(const DriveInput& in, bool active);
  static bool scriptDriveActive();
  static DriveInput scriptDrive();

  // Feeding.
  static void SetKey(Key k, bool down);
  static void SetPointer(glm::vec2 position, bool held) { SetPointer(0, position, held); }
  static void SetPointerPosition(glm::vec2 position) { SetPointerPosition(0, position); }
  static void SetPointer(int pointer, glm::vec2 position, bool held);
  static void SetPointerPosition(int pointer, glm::vec2 position);
  static void AddScroll(glm::vec2 delta);
  static void SetController(float steer, float throttle, float brake);
  static void SetControllerStick(glm::vec2 stick);
  static void SetTilt(float tilt);
  // Window focus. Losing it lets go of every key (their releases would never arrive) and
  // reads as an edge for one frame, so a driving scene can pause.
  static void SetFocused(bool focused);
  static bool focused();
  static bool focusLost();  // this frame

  // Called once at the start of every frame, before anything reads it.
  static void BeginFrame();
  // The keyboard reads as untouched for the rest of this frame (nothing held, no edges): a
  // full-screen ad keeps every key from the game behind it.
  static void SwallowKeys();
  static void Reset();

  // Window size in pixels (for pointer to canvas mapping).
  static void SetScreenSize(glm::ivec2 size);
  static glm::ivec2 screenSize();
};

}  // namespace parkade
