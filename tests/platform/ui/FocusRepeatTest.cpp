// Which ways a held arrow or controller stick moves the focus, frame by frame at 60 frames a
// second: a press at once, then again after 0.4 s (24 frames) and every 0.1 s (6 frames).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/device/Input.h"
#include "platform/ui/FocusRepeat.h"

namespace parkade::test {
namespace {

// The delays are whole frames at this rate, which lets the table below name exact frame numbers.
constexpr float kFrame = 1.0f / 60.0f;

// One letter a move (U, D, L, R) and the frame it came on: "R0 R24 R30".
std::string MovesOverFrames(int frames, const std::function<void(int)>& feed, const std::function<bool(int)>& working) {
  // Input is shared state. Keys held "to 60" are not let go within a 60-frame run, so it is reset
  // before and after to keep them out of the next case.
  Input::Reset();
  FocusRepeat repeat;
  std::string out;
  for (int f = 0; f < frames; ++f) {
    // The feed comes before BeginFrame so that a press shows in the same frame: a tap fed at frame
    // 2 is listed as "L2".
    feed(f);
    Input::BeginFrame();
    for (FocusMove m : repeat.Moves(kFrame, working(f))) {
      if (!out.empty()) out += ' ';
      // The letters are indexed by the enum's value, so their order must match that of FocusMove.
      out += "UDLR"[static_cast<int>(m)] + std::to_string(f);
    }
  }
  Input::Reset();
  return out;
}

// The key changes state just twice, at the two given frames, and stays as it was in between.
std::function<void(int)> HoldKey(Key k, int from, int to) {
  return [=](int f) {
    if (f == from) Input::SetKey(k, true);
    if (f == to) Input::SetKey(k, false);
  };
}

// The stick's y grows downwards, so a positive y asks for a move down.
std::function<void(int)> HoldStick(glm::vec2 at, int from, int to) {
  return [=](int f) {
    if (f == from) Input::SetControllerStick(at);
    if (f == to) Input::SetControllerStick({0.0f, 0.0f});
  };
}

TEST(FocusRepeatTable, APressMovesOnceAndAHoldRepeatsAfterTheDelay) {
  const auto always = [](int) { return true; };
  // A repeat counts from its own press: a second arrow pressed at frame 10 first repeats at 34,
  // then every 6 frames up to 58. The stick cases show two thresholds: 0.45 does not start a push,
  // 0.35 keeps one going, and 0.2 ends it.
  const struct {
    const char* name;
    std::function<void(int)> feed;
    std::function<bool(int)> working;
    const char* moves;
  } cases[] = {
      {"a tap (down and up within a frame)",
       [](int f) {
         if (f == 2) {
           Input::SetKey(Key::Left, true);
           Input::SetKey(Key::Left, false);
         }
       },
       always, "L2"},
      {"held short of the delay", HoldKey(Key::Down, 0, 20), always, "D0"},
      {"held a second", HoldKey(Key::Down, 0, 60), always, "D0 D24 D30 D36 D42 D48 D54"},
      {"let go and pressed again starts over", [](int f) { HoldKey(Key::Up, 0, 30)(f); HoldKey(Key::Up, 31, 60)(f); },
       always, "U0 U24 U31 U55"},
      {"a second arrow takes over the repeat",
       [](int f) { HoldKey(Key::Down, 0, 60)(f); HoldKey(Key::Right, 10, 60)(f); }, always, "D0 R10 R34 R40 R46 R52 R58"},
      {"the stick pushed right", HoldStick({0.8f, 0.1f}, 0, 31), always, "R0 R24 R30"},
      {"the stick pushed up (y down)", HoldStick({0.2f, -0.9f}, 5, 20), always, "U5"},
      {"diagonal: the larger lean", HoldStick({-0.6f, 0.7f}, 0, 10), always, "D0"},
      {"short of the push", HoldStick({0.45f, 0.0f}, 0, 60), always, ""},
      {"a wobble above the let-go line is one push",
       [](int f) { Input::SetControllerStick({f % 2 ? 0.35f : 0.6f, 0.0f}); }, always, "R0 R24 R30 R36 R42 R48 R54"},
      {"falling back below it and out again is a second",
       [](int f) { Input::SetControllerStick({f == 5 ? 0.2f : 0.6f, 0.0f}); }, always, "R0 R6 R30 R36 R42 R48 R54"},
      {"a key held from before the focus worked", HoldKey(Key::Up, 0, 60), [](int f) { return f >= 10; }, ""},
      {"a stick held from before", HoldStick({1.0f, 0.0f}, 0, 60), [](int f) { return f >= 10; }, ""},
      {"the focus going stops a repeat", HoldKey(Key::Left, 0, 60), [](int f) { return f < 20 || f > 40; }, "L0"},
  };
  // In the last case the focus goes at frame 20, before the repeat due at 24. The key is still
  // down when it returns at 41, yet it must be pressed afresh to move again.
  for (const auto& c : cases) EXPECT_EQ(MovesOverFrames(60, c.feed, c.working), c.moves) << c.name;
}

}  // namespace
}  // namespace parkade::test
