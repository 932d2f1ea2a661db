/*
 * Simulated pointer input is sent through a live canvas to check which control receives it, what
 * that control reports and what ends up selected. The tests place controls, bind them to
 * operations of a shared recorder, move the pointer, and compare the recorder's list of calls with
 * the expected strings. Input set directly is acted on when a frame runs, so Frames() stands
 * between such input and its check. The recorder keeps adding to its list, so tests clear it where
 * a later step needs a fresh count. The later tests cover sliders, scroll views and scrollbars,
 * whose expected values follow from their sizes in pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"

namespace parkade::test {
namespace {

using Calls = std::vector<std::string>;

// Positions given to the helpers are offsets from the canvas centre with y up, while pointer
// positions are window pixels with y down. A control placed at (0, 300) is therefore hit at (960,
// 240).
class Events : public UiTest {
 protected:
  // Without a parent the button goes on the fixture's canvas. Creation order matters to callers,
  // because a later sibling lies on top of an earlier one.
  Button* MakeButton(const std::string& name, glm::vec2 pos, const std::string& op, Args args = {},
                     GameObject* parent = nullptr) {
    Button* b = Ui::CreateButton(name, parent ? parent : canvas, UiPlace::At(UiAnchor::Center, {200, 100}, pos),
                                 {.label = name});
    Bind(b, "Recorder." + op, std::move(args));
    return b;
  }
  // The default size is larger than the 200 by 100 buttons, so an image at a button's position
  // covers it completely.
  Image* MakeImage(const std::string& name, glm::vec2 pos, glm::vec2 size = {300, 150}) {
    return Ui::CreateImage(name, canvas, UiPlace::At(UiAnchor::Center, size, pos), Ui::PanelColor());
  }
};

// The press table of PointerDispatch, case by case: where the press goes down and comes up,
// what the bound operations record and what is selected afterwards. Every case starts with
// "Mode" selected by an earlier press.
TEST_F(Events, PressesReachOnlyTheTopMostControlAndSetTheSelection) {
  Button* play = MakeButton("Play", {-400, 0}, "Play");
  Button* mode = MakeButton("Mode", {0, 0}, "Mode", {2});
  GameObject* under = Ui::Create("Under", canvas, UiPlace::At(UiAnchor::Center, {200, 100}, {400, 0}));
  Ui::AddImage(under);
  Bind(under->AddComponent<PointerEvents>()->onPointerDown, "Recorder.Down");
  // Locked lies exactly over Under. If a non-interactable button let the press through, "Down"
  // would show up in the recorded calls.
  Button* locked = MakeButton("Locked", {400, 0}, "Mode", {3});
  locked->interactable = false;
  MakeButton("Covered", {0, 300}, "Mode", {4});
  MakeImage("Cover", {0, 300});
  // Glass, Hidden and the switched-off image lie over Play and Mode but must not block them: one
  // is no raycast target, one is inactive, one is disabled.
  MakeImage("Glass", {-400, 0})->raycastTarget = false;
  MakeImage("Hidden", {0, 0})->gameObject().SetActive(false);
  MakeImage("Switched off", {0, 0})->set_enabled(false);
  MakeButton("Behind", {0, -300}, "Mode", {5});
  // Zero alpha makes the image invisible, yet it must still take the press meant for the button
  // behind it.
  MakeImage("Touch area", {0, -300})->color.a = 0.0f;
  // A canvas created later but sorted beneath: the front canvas's image covers its button.
  canvas->GetComponent<Canvas>()->sortOrder = 1;
  MakeImage("Front", {600, 300});
  GameObject* back = Ui::CreateCanvas("Back", 0);
  MakeButton("Beneath", {600, 300}, "Mode", {6}, back);

  // The centre of a 1920 by 1080 window; the second point has no control under it.
  const glm::vec2 c{960, 540};
  const glm::vec2 nowhere{100, 1000};
  struct Case {
    const char* what;
    glm::vec2 down, up;
    Calls calls;
    GameObject* selected;
  };
  const Case cases[] = {
      {"press and release on a button", c + glm::vec2(-400, 0), c + glm::vec2(-400, 0), {"Play"}, &play->gameObject()},
      {"release elsewhere: no click, still selected", c + glm::vec2(-400, 0), nowhere, {}, &play->gameObject()},
      {"released over another button", c + glm::vec2(-400, 0), c, {}, &play->gameObject()},
      {"a press on nothing clears the selection", nowhere, nowhere, {}, nullptr},
      {"a button with its argument", c, c, {"Mode 2"}, &mode->gameObject()},
      {"non-interactable: ignored, nothing below gets it", c + glm::vec2(400, 0), c + glm::vec2(400, 0), {}, nullptr},
      {"covered by a later sibling", c + glm::vec2(0, -300), c + glm::vec2(0, -300), {}, nullptr},
      {"an invisible touch area still covers", c + glm::vec2(0, 300), c + glm::vec2(0, 300), {}, nullptr},
      {"a higher sort order is on top", c + glm::vec2(600, -300), c + glm::vec2(600, -300), {}, nullptr},
  };
  // Mode is selected again before each case, so a result of Play or nothing proves that this press
  // changed the selection.
  for (const Case& k : cases) {
    recorder->calls.clear();
    EventSystem::SetSelectedGameObject(&mode->gameObject());
    Down(k.down);
    Up(k.up);
    EXPECT_EQ(recorder->calls, k.calls) << k.what;
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), k.selected) << k.what;
  }
}

TEST_F(Events, TheClickHandlerSeesItsButtonSelectedAndATapWithinOneFrameClicks) {
  Button* b = MakeButton("Sound", {0, 0}, "Play");
  GameObject* seen = nullptr;
  b->AddListener([&] { seen = EventSystem::currentSelectedGameObject(); });
  // Both pointer changes come before a single frame, so the press and the release must both
  // survive until that frame handles them.
  Input::SetPointer({960, 540}, true);
  Input::SetPointer({960, 540}, false);
  Frames();
  EXPECT_EQ(recorder->calls, Calls{"Play"});
  // The listener stored the selection at the moment of the click, which shows that the press
  // selects the button before its handlers run.
  EXPECT_EQ(seen, &b->gameObject());
  Frames(3);
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &b->gameObject()) << "selection outlives the release";
  // The list is not cleared here, so a second "Play" from the inactive button would fail the
  // comparison.
  b->gameObject().SetActive(false);
  Tap({960, 540});
  EXPECT_EQ(recorder->calls, Calls{"Play"}) << "an inactive button takes no press";
}

TEST_F(Events, ButtonTintFollowsPressAndInteractability) {
  Button* b = MakeButton("Next", {0, 0}, "Play");
  Graphic* face = b->graphic();
  Frames();
  EXPECT_EQ(face->stateTint, b->normalColor);
  Down({960, 540});
  EXPECT_EQ(face->stateTint, b->pressedColor);
  Up({960, 540});
  EXPECT_EQ(face->stateTint, b->normalColor);
  b->interactable = false;
  // Setting interactable is a plain assignment, so a frame runs before the new tint is checked.
  Frames();
  EXPECT_EQ(face->stateTint, b->disabledColor);
  EXPECT_EQ(face->color, Ui::Amber()) << "the game's own colour is left alone";
}

TEST_F(Events, PointerEventsReportDownAndUpAndShareTheObjectWithAButton) {
  GameObject* horn = Ui::Create("Horn", canvas, UiPlace::At(UiAnchor::Center, {120, 120}));
  Ui::AddImage(horn);
  auto* events = horn->AddComponent<PointerEvents>();
  Bind(events->onPointerDown, "Recorder.Down");
  Bind(events->onPointerUp, "Recorder.Up");
  Bind(horn->AddComponent<Button>(), "Recorder.Play");
  std::vector<glm::vec2> drags;
  events->SetDragHandler([&](const UiPointer& p) { drags.push_back(p.delta); });

  Down({960, 540});
  // The button on the same object has recorded nothing yet, because a click waits for the release.
  EXPECT_EQ(recorder->calls, Calls{"Down"});
  EXPECT_TRUE(events->isHeld());
  Frames(30);  // held: nothing more
  Input::SetPointer({990, 520}, true);
  Frames();
  // A count of one also proves that the 30 still frames reported no drag. The delta is the step
  // since the last position: (990, 520) less (960, 540) is (30, -20).
  ASSERT_EQ(drags.size(), 1u);
  EXPECT_EQ(drags[0], glm::vec2(30, -20));
  Up({1500, 100});  // released off the horn: up, but no click
  EXPECT_EQ(recorder->calls, (Calls{"Down", "Up"}));
  EXPECT_FALSE(events->isHeld());
}

TEST_F(Events, SliderSetsClampsRoundsAndReportsItsValue) {
  Slider* s = Ui::CreateSlider("Music", canvas, UiPlace::At(UiAnchor::Center, {440, 40}), 0.0f, 1.0f, 0.5f);
  Bind(s, "Recorder.Volume");
  // The handle travels over the slider's width less one handle (40): 200 .. 200 + 400.
  Tap({760 + 100, 540});
  // The slider is 440 wide around x 960, so the handle's centre travels from 760 to 1160. A tap at
  // 860 is 100 of those 400 pixels, which gives 0.25.
  EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
  ASSERT_EQ(recorder->calls.size(), 1u);
  // The expected text is built from the slider's own value, so a small rounding error in the tap
  // cannot break the comparison.
  EXPECT_EQ(recorder->calls[0], "Volume " + std::to_string(s->value()));

  Down({1000, 540});
  Input::SetPointer({2000, 540}, true);  // dragged past the end
  Frames();
  Up({2000, 540});
  EXPECT_FLOAT_EQ(s->value(), 1.0f);
  recorder->calls.clear();
  s->set_value(7.0f);
  EXPECT_TRUE(recorder->calls.empty()) << "clamped to 1, unchanged: no call";
  EXPECT_EQ(s->handleRect->anchorMin.x, 1.0f);

  s->wholeNumbers = true;
  // The range is now 0 to 10 and the value 1 still lies inside it. Setting 3.6 then rounds to 4
  // and reports once.
  s->maxValue = 10.0f;
  s->set_value(3.6f);
  EXPECT_FLOAT_EQ(s->value(), 4.0f);
  EXPECT_EQ(recorder->calls, Calls{"Volume " + std::to_string(4.0f)});
  s->SetValueWithoutNotify(2.0f);
  EXPECT_EQ(recorder->calls.size(), 1u);
  // The silent setter still has to move the picture: 2 of 10 fills 0.2 of the width.
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0.2f);

  s->interactable = false;
  // This point is a twentieth of the way along, about 0.5 on the new range, so a slider that
  // reacted could not stay at 2.
  Tap({780, 540});
  EXPECT_FLOAT_EQ(s->value(), 2.0f);
}

TEST_F(Events, ScrollViewDragsItsContentInsteadOfClickingAndReportsTheDrag) {
  ScrollRect* view = Ui::CreateScrollView("Cars", canvas, UiPlace::At(UiAnchor::Center, {800, 300}),
                                          {2400, 300}, true, false);
  // Without inertia the content stops where the finger leaves it, so the positions below can be
  // checked exactly.
  view->inertia = false;
  Bind(view->onBeginDrag, "Recorder.Scrolling", {1});
  Bind(view->onEndDrag, "Recorder.Scrolling", {0});
  GameObject* content = &view->content->gameObject();
  Button* car = Ui::CreateButton("Car", content, UiPlace::At(UiAnchor::Left, {200, 200}, {100, 0}), {});
  Bind(car, "Recorder.Play");
  Frames();
  // This is a fixed window point, taken before any scrolling. After the first drag the car has
  // moved 300 pixels left of it, so the second press lands beside the car.
  const glm::vec2 onCar = Centre(&car->gameObject());

  Tap(onCar);
  EXPECT_EQ(recorder->calls, Calls{"Play"}) << "a tap inside the view still clicks";
  recorder->calls.clear();

  Down(onCar);
  for (int i = 1; i <= 10; ++i) {
    Input::SetPointer(onCar - glm::vec2(30.0f * i, 0), true);
    Frames();
  }
  Up(onCar - glm::vec2(300, 0));
  // The content moved along with the finger, so the release is still over the car. The click is
  // missing because a drag began, not because the pointer left the button.
  EXPECT_EQ(recorder->calls, (Calls{"Scrolling on", "Scrolling off"}));
  // The content followed the finger all the way.
  EXPECT_NEAR(view->content->anchoredPosition().x, -300.0f, 1e-3f);
  // Content of 2400 in a view of 800 leaves 1600 to scroll, and 300 of that is 0.1875.
  EXPECT_NEAR(view->normalizedPosition().x, 300.0f / 1600.0f, 1e-4f);

  // Dragged far to the right, the content stops at its left edge.
  Down(onCar);
  // From -300, a drag of 900 to the right would reach 600 without the stop at 0.
  Input::SetPointer(onCar + glm::vec2(900, 0), true);
  Frames();
  Up(onCar + glm::vec2(900, 0));
  EXPECT_NEAR(view->content->anchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(Events, AFlungViewGlidesOnAndStopsAtItsEdge) {
  ScrollRect* view = Ui::CreateScrollView("Strip", canvas, UiPlace::At(UiAnchor::Center, {800, 300}),
                                          {2400, 300}, true, false);
  Frames();
  // Five frames of a steady drag, then the release; returns where the finger left the content.
  auto fling = [&](float pixelsPerFrame) {
    Down({960, 540});
    for (int i = 1; i <= 5; ++i) {
      Input::SetPointer({960 - pixelsPerFrame * i, 540}, true);
      Frames();
    }
    // Read before the release, because from then on the view moves by itself.
    const float atRelease = view->content->anchoredPosition().x;
    Up({960 - pixelsPerFrame * 5, 540});
    return atRelease;
  };
  EXPECT_NEAR(fling(20.0f), -100.0f, 1e-3f);
  const float released = view->content->anchoredPosition().x;
  Frames(10);
  EXPECT_LT(view->content->anchoredPosition().x, released - 50.0f) << "it glides on after the release";
  Frames(600);
  EXPECT_EQ(view->velocity(), glm::vec2(0.0f)) << "and comes to rest";
  const float rest = view->content->anchoredPosition().x;
  // The gentle fling must run out of speed before the far edge. Otherwise this part would test the
  // edge stop, which the hard fling below is for.
  EXPECT_GT(rest, -1600.0f);

  fling(150.0f);
  Frames(600);
  // The far edge is the view's width less the content's: 800 - 2400 = -1600.
  EXPECT_NEAR(view->content->anchoredPosition().x, -1600.0f, 1e-3f) << "a hard fling stops at the far edge";
  EXPECT_EQ(view->velocity(), glm::vec2(0.0f));
}

TEST_F(Events, AScrollbarAndItsViewMoveEachOther) {
  ScrollRect* view = Ui::CreateScrollView("Levels", canvas, UiPlace::At(UiAnchor::Center, {400, 400}),
                                          {400, 1600}, false, true);
  Scrollbar* bar = Ui::CreateScrollbar("Bar", canvas, UiPlace::At(UiAnchor::Center, {20, 400}, {220, 0}),
                                       Scrollbar::Direction::BottomToTop);
  view->verticalScrollbar = bar;
  Frames();
  // The handle's size is the visible share of the content, 400 of 1600.
  EXPECT_FLOAT_EQ(bar->size, 0.25f);
  EXPECT_NEAR(bar->value(), 1.0f, 1e-4f) << "the content starts at its top";
  // The bar runs from bottom to top, so 0 is the end of the content, offset by 1600 - 400 = 1200.
  // The frame after each change lets the other side follow before it is read.
  bar->set_value(0.0f);
  Frames();
  EXPECT_NEAR(view->normalizedPosition().y, 0.0f, 1e-4f);
  EXPECT_NEAR(view->content->anchoredPosition().y, 1200.0f, 0.01f);
  view->set_normalizedPosition({0.0f, 0.5f});
  Frames();
  EXPECT_NEAR(bar->value(), 0.5f, 1e-4f);
  // The wheel scrolls the view under the pointer.
  Input::SetPointerPosition({960, 540});
  Input::AddScroll({0, -1});
  Frames();
  // Half of the 1200 is 600, and one wheel step down adds the view's scroll sensitivity.
  EXPECT_NEAR(view->content->anchoredPosition().y, 600.0f + view->scrollSensitivity, 0.01f);
}

}  // namespace
}  // namespace parkade::test
