/*
 * Holds the process-wide input state that the game reads and that the event pump or a script
 * writes. Key and pointer changes and scrolling are latched as they arrive, and BeginFrame
 * publishes the latches as this frame's edges, then clears them. It has to run once per frame,
 * after the writers, or presses would be missed or seen twice. Held flags, positions, tilt and
 * controller values skip the latches and take effect at once.
 */
#include "platform/device/Input.h"

#include <algorithm>
#include <cctype>

namespace parkade {

namespace {

constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

struct Pointer {
  glm::vec2 at{0.0f};
  bool held = false;
  // down and up are what the game reads this frame; the latched pair collects changes for the next
  // BeginFrame.
  bool down = false, up = false;
  bool downLatched = false, upLatched = false;
};

struct State {
  std::array<bool, kKeys> held{};
  std::array<bool, kKeys> heldLastFrame{};
  std::array<bool, kKeys> downEdge{};  // pressed since last frame (even if released again)
  std::array<bool, kKeys> upEdge{};
  std::array<bool, kKeys> downLatched{};
  std::array<bool, kKeys> upLatched{};
  std::array<Pointer, Input::kPointers> pointers{};
  glm::vec2 scroll{0.0f}, scrollLatched{0.0f};
  float padSteer = 0, padThrottle = 0, padBrake = 0;
  glm::vec2 padStick{0.0f};
  float tilt = 0;
  DriveInput script;
  bool scriptActive = false;
  bool focused = true;
  bool focusLost = false, focusLostLatched = false;
  glm::ivec2 screen{1920, 1080};
};

State& S() {
  static State s;
  return s;
}

std::size_t Idx(Key k) { return static_cast<std::size_t>(k); }

// An index out of range lands on the nearest pointer instead of reading outside the array.
Pointer& P(int i) { return S().pointers[static_cast<std::size_t>(std::clamp(i, 0, Input::kPointers - 1))]; }

struct NameEntry {
  Key key;
  std::string_view name;
};
constexpr NameEntry kNames[] = {
    {Key::Up, "up"},         {Key::Down, "down"},       {Key::Left, "left"},
    {Key::Right, "right"},   {Key::W, "w"},             {Key::A, "a"},
    {Key::S, "s"},           {Key::D, "d"},             {Key::Space, "space"},
    {Key::Escape, "escape"}, {Key::Return, "return"},   {Key::Backspace, "backspace"},
    {Key::Tab, "tab"},       {Key::H, "h"},             {Key::C, "c"},
    {Key::P, "p"},           {Key::R, "r"},             {Key::Q, "q"},
    {Key::E, "e"},           {Key::T, "t"},             {Key::F11, "f11"},         {Key::LeftShift, "shift"},
    {Key::Num1, "1"},        {Key::Num2, "2"},          {Key::Num3, "3"},
};

}  // namespace

// Case does not matter and two aliases are folded in first: "Enter" becomes "enter", then
// "return", and yields Key::Return. An unlisted name yields Key::Unknown.
Key KeyFromName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "enter") lower = "return";
  if (lower == "esc") lower = "escape";
  for (const auto& e : kNames)
    if (e.name == lower) return e.key;
  return Key::Unknown;
}

std::string_view KeyName(Key k) {
  for (const auto& e : kNames)
    if (e.key == k) return e.name;
  return "unknown";
}

bool Input::GetKey(Key k) { return S().held[Idx(k)]; }
bool Input::GetKeyDown(Key k) { return S().downEdge[Idx(k)]; }
bool Input::GetKeyUp(Key k) { return S().upEdge[Idx(k)]; }
bool Input::anyKeyDown() {
  return std::any_of(S().downEdge.begin(), S().downEdge.end(), [](bool b) { return b; });
}

glm::vec2 Input::pointerPosition(int i) { return P(i).at; }
bool Input::pointerHeld(int i) { return P(i).held; }
bool Input::pointerDown(int i) { return P(i).down; }
bool Input::pointerUp(int i) { return P(i).up; }
glm::vec2 Input::scrollDelta() { return S().scroll; }

float Input::controllerSteer() { return S().padSteer; }
float Input::controllerThrottle() { return S().padThrottle; }
float Input::controllerBrake() { return S().padBrake; }
glm::vec2 Input::controllerStick() { return S().padStick; }
float Input::tilt() { return S().tilt; }

void Input::SetScriptDrive(const DriveInput& in, bool active) {
  S().script = in;
  S().scriptActive = active;
}
bool Input::scriptDriveActive() { return S().scriptActive; }
DriveInput Input::scriptDrive() { return S().script; }

void Input::SetKey(Key k, bool down) {
  auto& s = S();
  const auto i = Idx(k);
  // Only a change of state counts, so reporting a held key again makes no new press.
  if (s.held[i] == down) return;
  s.held[i] = down;
  (down ? s.downLatched : s.upLatched)[i] = true;
}

// A tap that starts and ends between two frames sets both latches, so the next frame sees down and
// up together although held is already false.
void Input::SetPointer(int i, glm::vec2 position, bool held) {
  Pointer& p = P(i);
  p.at = position;
  if (p.held == held) return;
  p.held = held;
  (held ? p.downLatched : p.upLatched) = true;
}

void Input::SetPointerPosition(int i, glm::vec2 position) { P(i).at = position; }
// Adds up, so several wheel events in one frame all count.
void Input::AddScroll(glm::vec2 delta) { S().scrollLatched += delta; }

void Input::SetController(float steer, float throttle, float brake) {
  S().padSteer = steer;
  S().padThrottle = throttle;
  S().padBrake = brake;
}

void Input::SetControllerStick(glm::vec2 stick) { S().padStick = glm::clamp(stick, -1.0f, 1.0f); }

void Input::SetTilt(float tilt) { S().tilt = std::clamp(tilt, -1.0f, 1.0f); }

void Input::BeginFrame() {
  auto& s = S();
  // Copied before the latches are cleared; the other way round each edge would be lost.
  s.downEdge = s.downLatched;
  s.upEdge = s.upLatched;
  s.downLatched.fill(false);
  s.upLatched.fill(false);
  for (Pointer& p : s.pointers) {
    p.down = p.downLatched;
    p.up = p.upLatched;
    p.downLatched = p.upLatched = false;
  }
  s.focusLost = s.focusLostLatched;
  s.focusLostLatched = false;
  s.scroll = s.scrollLatched;
  s.scrollLatched = glm::vec2(0.0f);
}

void Input::SetFocused(bool focused) {
  auto& s = S();
  if (s.focused == focused) return;
  s.focused = focused;
  // Gaining focus needs no more work: keys were let go when it was lost and count again once
  // pressed.
  if (focused) return;
  s.focusLostLatched = true;
  for (std::size_t i = 0; i < kKeys; ++i)
    if (s.held[i]) {
      s.held[i] = false;
      // The key's real release may go to another window, so it is reported here. If it does arrive
      // later, SetKey ignores it because held is already false.
      s.upLatched[i] = true;
    }
}

bool Input::focused() { return S().focused; }
bool Input::focusLost() { return S().focusLost; }

// Hides the keys from the rest of this frame. A key still physically down reads as released until
// it is let go and pressed again, and that release gives no up edge. Latches stay, so changes that
// came after BeginFrame still show next frame.
void Input::SwallowKeys() {
  auto& s = S();
  s.held.fill(false);
  s.downEdge.fill(false);
  s.upEdge.fill(false);
}

void Input::Reset() {
  // The screen size belongs to the window, not to the input being cleared; the pump sends it only
  // at its start and on a size change, so a lost value would stay wrong.
  const glm::ivec2 screen = S().screen;
  S() = State{};
  S().screen = screen;
}

void Input::SetScreenSize(glm::ivec2 size) { S().screen = size; }
glm::ivec2 Input::screenSize() { return S().screen; }

}  // namespace parkade
