// The menu's small behaviours: the snapping panel strip, the swipe strip, the scroll-view
// diagnostic and the animation-event handlers.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/autoRotate.h"
#include "app/GameSession.h"
#include "menu/AnimatorHandler.h"
#include "parking/GameManger.h"
#include "platform/vehicle/VehicleController.h"
#include "menu/MenuFixture.h"
#include "menu/ScrolingView.h"
#include "menu/SwipeScrol.h"
#include "menu/testing.h"
#include "platform/anim/Animator.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Ui.h"

namespace parkade::test {

namespace {

// A bare engine: the strips need only their objects and the clock.
class StripTest : public ::testing::Test {
 protected:
  // Input is reached through static calls, so a pointer left held by one test would still be held
  // in the next. It is reset on both sides of each test.
  StripTest() { Input::Reset(); }
  ~StripTest() override { Input::Reset(); }
  void Steps(int n) {
    // One frame lasts exactly one fixed step, so a frame count stands for the same stretch of time
    // on any machine.
    for (int i = 0; i < n; ++i) engine.RunFrame(Time::kFixedStep);
  }

  // A strip of three panels 400 wide with a gap of 50.
  testing* MakeStrip(float snapSpeed = 10.0f) {
    // The template stays inactive; the strip makes its panels from it. Its width of 400 plus the
    // gap of 50 gives the pitch of 450 that the tests count with.
    GameObject* prefab = GameObject::Create("Panel");
    prefab->AddComponent<RectTransform>()->sizeDelta = {400.0f, 300.0f};
    prefab->SetActive(false);
    GameObject* content = GameObject::Create("Content");
    content->AddComponent<RectTransform>();
    auto* strip = content->AddComponent<testing>();
    // Set before the first frame, because the panels are built from these fields when the strip
    // first runs. Tests therefore step once before they read panels() or move the strip.
    strip->PanCount = 3;
    strip->panPrefab = prefab;
    strip->panOffset = 50.0f;
    strip->snapSpeed = snapSpeed;
    strip->scaleOffset = 1.0f;
    strip->scaleSpeed = 5.0f;
    return strip;
  }
  // The strip moves its content, not its panels: panel i is in the middle when this reads -450 *
  // i.
  float ContentX(testing* strip) { return strip->GetComponent<RectTransform>()->anchoredPosition().x; }

  // As a member it is constructed before the fixture's constructor body runs and destroyed after
  // the destructor body, so both input resets happen while it exists.
  Engine engine;
};

}  // namespace

TEST_F(StripTest, PanelsStandSideBySideAGapApart) {
  testing* strip = MakeStrip();
  ::testing::internal::CaptureStderr();
  // The panels are built and logged within this one frame, so the capture has to be open before
  // it.
  Steps(1);
  const std::string log = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(strip->panels().size(), 3u);
  // Panel i stands at i * (400 + 50).
  const float xs[3] = {0.0f, 450.0f, 900.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(strip->panels()[i]->transform().localPosition().x, xs[i]);
    // The stored position is where the content must go to centre the panel, hence the opposite
    // sign: panel 1 at 450 needs the content at -450.
    EXPECT_FLOAT_EQ(strip->panelPositions()[i].x, -xs[i]);
    EXPECT_EQ(strip->panels()[i]->transform().parent(), &strip->transform());
  }
  // A search rather than an equality, so other log lines may surround these three, but they must
  // be consecutive and in panel order.
  EXPECT_NE(log.find("0ValueCheck\n1ValueCheck\n2ValueCheck"), std::string::npos) << log;
}

TEST_F(StripTest, ADroppedStripSnapsToTheNearestPanel) {
  testing* strip = MakeStrip();
  Steps(1);
  // Scrolling() was not called, so the strip counts as let go and starts to snap on the next
  // frame.
  strip->GetComponent<RectTransform>()->set_anchoredPosition({-500.0f, 0.0f});
  Steps(1);
  EXPECT_EQ(strip->selected(), 1);  // 50 away, against 500 and 400
  const float after1 = ContentX(strip);
  // One frame must bring it nearer without arriving or overshooting: the strip eases, it does not
  // jump.
  EXPECT_LT(after1, -450.0f);
  EXPECT_GT(after1, -500.0f);
  Steps(200);
  EXPECT_NEAR(ContentX(strip), -450.0f, 0.01f);
  // At rest panel 1 is 0 from the middle and stands at full size. Panel 0 is 450 away, where 50 /
  // 450 is about 0.11, so it is held at the lower bound of 0.5.
  EXPECT_NEAR(strip->panels()[1]->transform().localScale().x, 1.0f, 0.01f);
  EXPECT_NEAR(strip->panels()[0]->transform().localScale().x, 0.5f, 0.01f);
}

TEST_F(StripTest, WhileDraggedTheStripRescalesButDoesNotMove) {
  testing* strip = MakeStrip();
  Steps(1);
  // The drag begins before the strip is displaced; otherwise the next frame would already pull it
  // towards -450.
  strip->Scrolling(true);
  strip->GetComponent<RectTransform>()->set_anchoredPosition({-500.0f, 0.0f});
  Steps(50);
  EXPECT_FLOAT_EQ(ContentX(strip), -500.0f);
  // Panel 0 is now 500 away, so its target is the lower bound 0.5. The looser limit of 0.9 shows
  // that the scale eases during a drag without depending on how far it has come.
  EXPECT_LT(strip->panels()[0]->transform().localScale().x, 0.9f);
  strip->Scrolling(false);
  Steps(200);
  EXPECT_NEAR(ContentX(strip), -450.0f, 0.01f);
}

struct ScaleCase {
  float distance;
  float expected;
};

class TargetScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The expected values follow 50 / distance, held between 0.5 and 1: 80 gives 0.625, 100 gives 0.5,
// 25 would give 2 and is cut to 1. Distance 0 must give 1 although the quotient has no value
// there.
TEST_P(TargetScaleTest, ScaleShrinksWithDistanceBetweenHalfAndFull) {
  EXPECT_FLOAT_EQ(testing::TargetScale(GetParam().distance, 50.0f, 1.0f), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, TargetScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 1.0f}, ScaleCase{25.0f, 1.0f}, ScaleCase{50.0f, 1.0f},
                                           ScaleCase{80.0f, 0.625f}, ScaleCase{100.0f, 0.5f}, ScaleCase{900.0f, 0.5f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& i) {
                           // Test names may hold letters, digits and underscores, so the distance
                           // is cut to an int; two cases within the same whole number would
                           // collide.
                           return "Distance" + std::to_string(static_cast<int>(i.param.distance));
                         });

namespace {
class SwipeTest : public StripTest {
 protected:
  SwipeScrol* MakeSwipe(int children) {
    GameObject* bar = GameObject::Create("Scrollbar");
    bar->AddComponent<RectTransform>();
    scrollbar = bar->AddComponent<Scrollbar>();
    GameObject* row = GameObject::Create("Row");
    for (int i = 0; i < children; ++i) GameObject::Create("Item", row);
    // The children are made first, so the row is complete when the component starts to work out
    // its stops.
    auto* swipe = row->AddComponent<SwipeScrol>();
    // The component is handed the bar's object, while the fixture keeps the Scrollbar itself so
    // that tests can set and read the value.
    swipe->Scorlbar_ = bar;
    return swipe;
  }
  float Scale(SwipeScrol* s, int i) { return s->transform().GetChild(i)->localScale().x; }
  // Null until MakeSwipe has run.
  Scrollbar* scrollbar = nullptr;
};
}  // namespace

// Five children: stops 0, 0.25, 0.5, 0.75, 1. Released at 0.6 the bar eases a tenth of the way to
// 0.5 each frame while child 2 grows and the others shrink.
TEST_F(SwipeTest, ReleasedTheStripEasesToTheNearestStop) {
  SwipeScrol* swipe = MakeSwipe(5);
  scrollbar->set_value(0.6f);
  // Held down before the first frame, so that frame notes the position and leaves the bar where it
  // is.
  Input::SetPointer({10, 10}, true);
  Steps(1);
  EXPECT_FLOAT_EQ(swipe->notedPosition(), 0.6f);
  ASSERT_EQ(swipe->stops().size(), 5u);
  // The stops divide 0 to 1 evenly: i / (5 - 1).
  for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(swipe->stops()[i], 0.25f * static_cast<float>(i));
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.6f);  // held: only noted
  Input::SetPointer({10, 10}, false);
  Steps(1);
  // 0.6 + (0.5 - 0.6) * 0.1 = 0.59, and the next frame takes a tenth of what remains: 0.59 - 0.009
  // = 0.581.
  EXPECT_NEAR(scrollbar->value(), 0.59f, 1e-5f);
  Steps(1);
  EXPECT_NEAR(scrollbar->value(), 0.581f, 1e-5f);
  // After 100 more frames the gap of 0.081 has shrunk by 0.9 to the power 100, far below the
  // tolerance.
  Steps(100);
  EXPECT_NEAR(scrollbar->value(), 0.5f, 1e-3f);
  EXPECT_NEAR(Scale(swipe, 2), 1.0f, 1e-3f);
  for (int i : {0, 1, 3, 4}) EXPECT_NEAR(Scale(swipe, i), 0.8f, 1e-3f) << "child " << i;
  // The eased scale leaves z at 0, not 1, so nothing under a child can rely on depth.
  EXPECT_FLOAT_EQ(swipe->transform().GetChild(2)->localScale().z, 0.0f);
}

TEST_F(SwipeTest, OneChildGivesNoStopsToSnapTo) {
  // With one child the spacing 1 / (n - 1) would divide by zero. The pointer is up, so this is the
  // state in which a longer strip would ease; here neither the bar nor the child's scale may
  // change.
  SwipeScrol* swipe = MakeSwipe(1);
  scrollbar->set_value(0.3f);
  Steps(5);
  EXPECT_FLOAT_EQ(scrollbar->value(), 0.3f);
  EXPECT_FLOAT_EQ(Scale(swipe, 0), 1.0f);
}

// Objects tagged "Button" that enter the view's trigger volume are named in the log; others not.
TEST(ScrolingViewTest, ButtonsEnteringTheTriggerAreLogged) {
  Engine engine;
  // The trigger events come from the physics system, which a bare engine is given here, before the
  // colliders and bodies exist.
  engine.AddSystem(std::make_unique<PhysicsWorld>());
  GameObject* view = GameObject::Create("View");
  auto* zone = view->AddComponent<BoxCollider>();
  // The zone reaches from -1 to 1. A visitor with a half width of 0.25 starts at x = -3 and
  // touches it at -1.25, after about 18 frames of 0.1. After 30 frames it is at 0, still inside,
  // so it enters once and does not leave.
  zone->set_size({2, 2, 2});
  zone->set_isTrigger(true);
  view->AddComponent<ScrolingView>();
  auto visitor = [](const char* name, const char* tag, float z) {
    GameObject* g = GameObject::Create(name);
    g->set_tag(tag);
    g->transform().set_position({-3, 0, z});
    g->AddComponent<BoxCollider>()->set_size({0.5f, 0.5f, 0.5f});
    auto* body = g->AddComponent<Rigidbody>();
    // Kinematic, so that the Translate calls alone move it and gravity does not carry it out of
    // the zone's height.
    body->set_isKinematic(true);
    return g;
  };
  GameObject* level = visitor("Level7", "Button", 0.0f);
  // The card takes the same way 0.3 to the side, still inside the zone, so its tag is what keeps
  // it out of the log.
  GameObject* card = visitor("Card", "Untagged", 0.3f);
  ::testing::internal::CaptureStderr();
  for (int i = 0; i < 30; ++i) {
    for (GameObject* g : {level, card}) g->transform().Translate({0.1f, 0, 0}, true);
    engine.RunFrame(Time::kFixedStep);
  }
  const std::string log = ::testing::internal::GetCapturedStderr();
  // Equality on the whole log also rules out a second line for the same entry.
  EXPECT_EQ(log, "Level7\n");
}

// The welcome panel's tyres stop where they are when its animation ends.
TEST_F(StripTest, RateUsHandlerStopsBothTyres) {
  GameObject* panel = GameObject::Create("Welcome");
  auto* animator = panel->AddComponent<Animator>();
  auto* handler = panel->AddComponent<AnimatorHandler>();
  GameObject* tyres[2];
  for (int i = 0; i < 2; ++i) {
    tyres[i] = GameObject::Create("tyre", panel);
    tyres[i]->AddComponent<autoRotate>()->speed = {0, 0, 90};
  }
  handler->tyer1 = tyres[0];
  handler->tyer2 = tyres[1];
  Steps(10);
  // A copy taken before the handler runs, to compare with after ten more steps.
  const glm::quat turned = tyres[0]->transform().localRotation();
  EXPECT_GT(std::fabs(glm::eulerAngles(turned).z), 0.1f);
  // Called directly, in place of the event at the end of the animation.
  handler->RateUs_AnmHadler();
  EXPECT_FALSE(animator->enabled());
  Steps(10);
  for (GameObject* t : tyres) EXPECT_FALSE(t->GetComponent<autoRotate>()->enabled());
  // Exact equality is right here: a stopped tyre gets no further rotation, so there is no rounding
  // to allow for.
  EXPECT_EQ(tyres[0]->transform().localRotation(), turned);
}

// A menu animation's end opens the stored mode's grid again.
TEST_F(MenuTest, SliderHandlerReopensTheStoredModesGrid) {
  Boot([](SettingsStore& s) {
    Accepted(s);
    // Written to the store before the menu starts; mode 3 is the one whose grid is ArcadeMode.
    s.SetInt("ModeID", 3);
  });
  menu().Play_fun();
  GameObject* holder = GameObject::Create("Slide");
  auto* animator = holder->AddComponent<Animator>();
  // The holder is not linked to the menu in any way, so the handler has to reach it by itself.
  holder->AddComponent<AnimatorHandler>()->Slider_fun();
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(Shown(menu().levels.ArcadeMode));
  EXPECT_EQ(menu().nav.CountBack, 9);
}

// The end of a lift's or a slide's ride gives the parking car its drive back and frees it.
struct RideCase {
  const char* name;
  // A member pointer lets both end handlers run through the same test body.
  void (AnimatorHandler::*end)();
};

class RideEndTest : public ::testing::TestWithParam<RideCase> {};

TEST_P(RideEndTest, TheParkingCarDrivesOnAfterTheRide) {
  GameSession session(SessionOptions{});
  // The store is filled before Boot, so the scene finds these values from its first frame.
  session.store().SetString("PRIVACY", "Yes");
  session.store().SetInt("LoadScene", 2);
  session.Boot(2);
  session.RunFrames(5);
  GameManger* parking = GameManger::Instance.get();
  ASSERT_TRUE(parking && parking->Player);
  GameObject* car = parking->Player.get();
  GameObject* platform = GameObject::Create("Platform");
  // The state during a ride is set up by hand: the car hangs under the platform, its drive is off
  // and its body is kinematic. The three checks at the end undo exactly these.
  car->transform().SetParent(&platform->transform(), true);
  auto* drive = car->GetComponent<VehicleController>();
  auto* body = car->GetComponent<Rigidbody>();
  drive->set_enabled(false);
  body->set_isKinematic(true);
  // This prop has no Animator and no reference to the car; the handler must work without the one
  // and find the other.
  GameObject* prop = GameObject::Create("Lift");
  auto* handler = prop->AddComponent<AnimatorHandler>();
  (handler->*GetParam().end)();
  EXPECT_TRUE(drive->enabled());
  EXPECT_FALSE(body->isKinematic());
  EXPECT_EQ(car->transform().parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rides, RideEndTest,
                         ::testing::Values(RideCase{"Lift", &AnimatorHandler::Uperleft_fun},
                                           RideCase{"Slide", &AnimatorHandler::SlideAnm_fun}),
                         [](const ::testing::TestParamInfo<RideCase>& i) { return std::string(i.param.name); });

}  // namespace parkade::test
