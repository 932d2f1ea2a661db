// The SDL event translation. Needs a display for the window the pump belongs to (the test
// script runs under xvfb-run); skipped without one.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/device/EventPump.h"
#include "platform/device/Input.h"
#include "platform/device/Window.h"

namespace parkade::test {
namespace {

// EmulatedTilt maps x linearly onto -1 to 1 as 2 * x / width - 1 and clamps the result: 320 of
// 1280 gives 2 * 0.25 - 1 = -0.5, while -50 and 5000 stop at the ends. A width of zero yields 0,
// with no division by it.
TEST(EventPumpTilt, MouseXMapsAcrossTheWindowAndClamps) {
  struct Case {
    float x, width, tilt;
  } cases[] = {{0, 1280, -1}, {640, 1280, 0}, {1280, 1280, 1}, {320, 1280, -0.5f},
               {-50, 1280, -1}, {5000, 1280, 1}, {100, 0, 0}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(EventPump::EmulatedTilt(c.x, c.width), c.tilt) << c.x << " of " << c.width;
}

class EventPumpFixture : public ::testing::Test {
 protected:
  // A skip or a failed ASSERT here leaves the test body unrun, but gtest still calls TearDown, so
  // that has to cope with a null window and pump.
  void SetUp() override {
    if (!Window::DisplayAvailable()) GTEST_SKIP() << "no display (DISPLAY unset); run under xvfb-run";
    WindowOptions wo;
    wo.hidden = true;
    wo.width = 400;
    wo.height = 200;
    std::string why;
    window = Window::Open(wo, &why);
    ASSERT_TRUE(window) << why;
    // Input is static state shared by every test in the process, so it is cleared here and again
    // in TearDown; a key left held would otherwise leak into the next test.
    Input::Reset();
    pump = std::make_unique<EventPump>(*window);
  }
  void TearDown() override {
    // The pump was built from *window, so it goes first and never outlives the window it refers
    // to.
    pump.reset();
    window.reset();
    Input::Reset();
  }
  // The braces zero the event before the fields are filled in, so whatever a builder leaves unset
  // reads as 0. The same holds for the other builders below.
  SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
  }
  // A which of 0 stands for an ordinary mouse; SDL marks mouse events it makes up from touches
  // with SDL_TOUCH_MOUSEID.
  SDL_Event Button(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.which = which;
    return e;
  }
  // SDL gives finger positions as fractions of the window, 0 to 1, unlike the window units of
  // mouse events.
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  // Pixels per window unit (1 unless the display is high-DPI).
  glm::vec2 Scale() const { return glm::vec2(window->drawableSize()) / glm::vec2(window->size()); }

  std::shared_ptr<Window> window;
  std::unique_ptr<EventPump> pump;
};

TEST_F(EventPumpFixture, KeysFeedInputOnceAndRepeatsAreIgnored) {
  pump->Handle(Key(SDL_KEYDOWN, SDLK_LEFT));
  pump->Handle(Key(SDL_KEYDOWN, SDLK_w));
  // Key edges show up per frame: Handle only gathers the events, and BeginFrame turns them into
  // the down and up answers for the frame that starts.
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::W));
  pump->Handle(Key(SDL_KEYDOWN, SDLK_LEFT, 1));  // auto-repeat while held
  Input::BeginFrame();
  // The down edge lasts one frame. Had the repeat counted as a press, this would be true again,
  // while GetKey stays true because the key was not released.
  EXPECT_FALSE(Input::GetKeyDown(Key::Left));
  EXPECT_TRUE(Input::GetKey(Key::Left));
  pump->Handle(Key(SDL_KEYUP, SDLK_LEFT));
  pump->Handle(Key(SDL_KEYDOWN, SDLK_F12));  // not a game key: ignored
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Left));
  EXPECT_FALSE(Input::anyKeyDown());
}

// The left stick: x steers, both ways feed the stick the menus' focus follows (y down, as
// the controller reports it); the dead zone is taken off both.
TEST_F(EventPumpFixture, TheLeftStickSteersAcrossAndFeedsTheMenuStickBothWays) {
  // Sends one axis at a time, as SDL does, so the pump has to remember the other axis itself. The
  // results are read without a BeginFrame in between.
  const auto axis = [&](Uint8 which, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = which;
    e.caxis.value = value;
    pump->Handle(e);
  };
  axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);
  EXPECT_FLOAT_EQ(Input::controllerStick().y, -1.0f);
  EXPECT_FLOAT_EQ(Input::controllerSteer(), 0.0f) << "pushing forward does not steer";
  axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  EXPECT_FLOAT_EQ(Input::controllerStick().x, 1.0f);
  EXPECT_FLOAT_EQ(Input::controllerSteer(), 1.0f);
  // 3000 of 32767 is about 0.09 of full travel, which must read as exactly 0 and not as a small
  // drift.
  axis(SDL_CONTROLLER_AXIS_LEFTY, 3000);  // inside the dead zone
  EXPECT_FLOAT_EQ(Input::controllerStick().y, 0.0f);
  EXPECT_FLOAT_EQ(Input::controllerStick().x, 1.0f) << "one axis moving keeps the other";
}

TEST_F(EventPumpFixture, LeftButtonIsThePointerAndRightButtonTiltsWhileHeld) {
  // Mouse events come in window units but pointerPosition is in pixels, so the expected point is
  // scaled to hold on high-DPI displays too.
  const glm::vec2 s = Scale();
  pump->Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
  Input::BeginFrame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(100, 50) * s);
  pump->Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50));
  Input::BeginFrame();
  EXPECT_TRUE(Input::pointerUp());

  pump->Handle(Motion(300, 20));
  EXPECT_FLOAT_EQ(Input::tilt(), 0.0f) << "moving the mouse alone does not tilt";
  pump->Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 20));
  // The press itself sets the tilt from its own x, before any further motion: 2 * 300 / 400 - 1 =
  // 0.5 in the 400 wide window. Moving to x = 0 then gives -1, and letting go returns it to 0.
  EXPECT_FLOAT_EQ(Input::tilt(), 0.5f);
  pump->Handle(Motion(0, 20));
  EXPECT_FLOAT_EQ(Input::tilt(), -1.0f);
  EXPECT_FALSE(Input::pointerHeld()) << "tilting does not press the pointer";
  pump->Handle(Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 20));
  EXPECT_FLOAT_EQ(Input::tilt(), 0.0f);
}

TEST_F(EventPumpFixture, TheFirstTouchDrivesThePointerAndMouseCopiesOfTouchesAreIgnored) {
  const glm::vec2 px(window->drawableSize());
  pump->Handle(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f));
  // This copy arrives while finger 7 is down. If it were handled, the pointer would jump to (10,
  // 10) and the position check below would fail.
  pump->Handle(Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  pump->Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));  // a second finger does not steal it
  Input::BeginFrame();
  EXPECT_TRUE(Input::pointerDown());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(0.25f, 0.5f) * px);
  pump->Handle(Finger(SDL_FINGERUP, 8, 0.9f, 0.9f));
  EXPECT_TRUE(Input::pointerHeld()) << "lifting the other finger keeps the pointer down";
  pump->Handle(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
  // The pointer follows the finger id that started it, so only lifting 7 ends the press. The
  // position stays where that finger last was, the middle of the window.
  pump->Handle(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
  Input::BeginFrame();
  EXPECT_TRUE(Input::pointerUp());
  EXPECT_EQ(Input::pointerPosition(), glm::vec2(0.5f, 0.5f) * px);
}

TEST_F(EventPumpFixture, ClosingTheWindowAsksToQuitAndMinimisingPausesOnce) {
  std::vector<bool> pauses;
  // Records each call in order, so the one comparison below checks both the values and that there
  // were no extra calls. A callback for the first restore would put a false in front.
  pump->onPause = [&](bool p) { pauses.push_back(p); };
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  pump->Handle(e);  // restoring a window that was never minimised changes nothing
  e.window.event = SDL_WINDOWEVENT_MINIMIZED;
  pump->Handle(e);
  e.window.event = SDL_WINDOWEVENT_RESTORED;
  pump->Handle(e);
  EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  // Checked before the quit event, to show that minimising and restoring do not ask to quit.
  EXPECT_FALSE(pump->quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pump->Handle(quit);
  EXPECT_TRUE(pump->quitRequested());
}

}  // namespace
}  // namespace parkade::test
