/*
 * Steps an engine frame by frame and checks the pose, state and event calls that an Animator
 * produces. Most tests use AddAnimator, which sets the animator up while disabled and then enables
 * it, and RiseClip, which moves y in a straight line. A height therefore tells how far the clip
 * has played: y = 1 in a clip that rises 4 over 2 s means 0.5 s. RunSeconds steps in sixteenths of
 * a second, exact in binary, so frames land on keys and clip ends.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "AnimTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

class AnimatorTest : public ::testing::Test {
 protected:
  // Events call EventProbe.Hit by name, so the name must be registered before a clip plays.
  // Register does its work once per process and can be called for every test.
  void SetUp() override { EventProbe::Register(); }
  float Y(GameObject* g) const { return g->transform().localPosition().y; }
  // Declared before prop, so that the engine exists when the object is created.
  Engine engine;
  GameObject* prop = GameObject::Create("prop");
};

// ---- triggers ----

struct TriggerCase {
  const char* name;
  bool enabledFirst;   // the animator is running when the trigger is set
  const char* trigger;
  const char* wantState;
  float wantY;         // after the trigger and two seconds
};
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class AnimatorTriggers : public AnimatorTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(AnimatorTriggers, TriggerMovesOnlyAlongItsTransition) {
  // The three clips end at different heights, 0, -2 and 5, so a move to the wrong state shows in y
  // as well as in the name.
  const TriggerCase& c = GetParam();
  Animator* a = AddAnimator(prop, [](Animator& a) {
    a.AddState("Idle", RiseClip("Idle", 1.0f, 0.0f)).AddState("Down", RiseClip("Down", 1.0f, -2.0f));
    a.AddState("Back", RiseClip("Back", 1.0f, 5.0f));
    a.AddTransition("Idle", "Down", "Down");
    a.AddTransition("Down", "Up", "Back");  // from another state only: no effect while idle
  }, c.enabledFirst);
  a->SetTrigger(c.trigger);
  // Two seconds is longer than any of the clips, so y is the held end pose. In the row that leaves
  // the animator disabled nothing has started: the state name is empty and the trigger is not
  // kept.
  RunSeconds(engine, 2.0);
  EXPECT_EQ(a->currentState(), c.wantState);
  EXPECT_FLOAT_EQ(Y(prop), c.wantY);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorTriggers,
    ::testing::Values(TriggerCase{"DownFromIdle", true, "Down", "Down", -2.0f},
                      TriggerCase{"UnknownTriggerIsIgnored", true, "Jump", "Idle", 0.0f},
                      TriggerCase{"TransitionFromAnotherState", true, "Up", "Idle", 0.0f},
                      TriggerCase{"NotRunningIgnoresTrigger", false, "Down", "", 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, JumpPropEnabledThenTriggeredRidesDownAndChainsFromAnyState) {
  // The jump rule: enable the prop's animator, then set "Down".
  Animator* a = AddAnimator(prop, [](Animator& a) {
    a.AddState("Idle", RiseClip("Idle", 1.0f, 0.0f)).AddState("Down", RiseClip("Down", 1.0f, -1.0f));
    a.AddState("Reset", RiseClip("Reset", 0.5f, 0.0f));
    // An empty source state stands for any state, so "Reset" works from "Down" although no
    // transition names that pair.
    a.AddTransition("Idle", "Down", "Down").AddTransition("", "Reset", "Reset");
  }, false);
  prop->transform().set_localPosition(glm::vec3(3.0f, 0.0f, 0.0f));
  a->set_enabled(true);
  a->SetTrigger("Down");
  RunSeconds(engine, 0.5);
  EXPECT_FLOAT_EQ(Y(prop), -0.5f);
  EXPECT_TRUE(a->IsPlaying());
  // This brings the total to 1.5 s, past the end of the one-second clip.
  RunSeconds(engine, 1.0);
  EXPECT_FLOAT_EQ(Y(prop), -1.0f) << "a finished state holds its last pose";
  EXPECT_FALSE(a->IsPlaying());
  a->SetTrigger("Reset");  // the any-state transition
  // No frame has run since SetTrigger, so the state must change inside that call.
  EXPECT_EQ(a->currentState(), "Reset");
}

// ---- events ----

struct PassCase {
  const char* name;
  float dt;
  float speed;
  int frames;
  int wantMid;  // calls of the event at 0.5 s
  int wantEnd;  // calls of the event at the loop's end
};
// Lets GoogleTest show the case by name when it fails.
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class AnimatorEventPasses : public AnimatorTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(AnimatorEventPasses, EachEventFiresOncePerPassEvenWhenAFrameSpansSeveral) {
  const PassCase& c = GetParam();
  auto* probe = prop->AddComponent<EventProbe>();
  AddAnimator(prop, [&](Animator& a) {
    a.AddState("Loop", RiseClip("Loop", 1.0f, 1.0f, true,
                                {{0.5f, "EventProbe.Hit", {std::string("mid")}},
                                 {1.0f, "EventProbe.Hit", {std::string("end")}}}));
    a.speed = c.speed;
  });
  // The clip time covered is frames × dt × speed. Two frames of 0.25 s at speed 12 cover 3 s each,
  // six passes of the one-second loop, so both events fire six times. With 47 steps of 1/16 s the
  // clip stops at 2.9375 s: the third middle event has fired, the third end event has not.
  for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.dt);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "mid"), c.wantMid);
  EXPECT_EQ(std::count(probe->calls.begin(), probe->calls.end(), "end"), c.wantEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnimatorEventPasses,
    ::testing::Values(PassCase{"SmallSteps", kStep, 1.0f, 48, 3, 3},          // 3.0 s
                      PassCase{"StopsShortOfTheEnd", kStep, 1.0f, 47, 3, 2},  // 2.9375 s
                      PassCase{"ThreePassesPerFrame", 0.25f, 12.0f, 2, 6, 6},
                      PassCase{"SpeedHalvesTheTime", kStep, 2.0f, 24, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, EndEventOfAOneShotClipFiresOnceAndCallsTheNearestOwner) {
  // The handler sits on the parent; a second handler elsewhere in the scene must not be called.
  auto* owner = prop->AddComponent<EventProbe>();
  GameObject* other = GameObject::Create("elsewhere");
  auto* stranger = other->AddComponent<EventProbe>();
  // The lift is a child of prop and has no probe of its own, so the search for a handler has to go
  // up to the parent.
  GameObject* lift = GameObject::Create("lift", prop);
  AddAnimator(lift, [](Animator& a) {
    a.AddState("Lift", RiseClip("Lift", 1.0f, 4.0f, false, {{1.0f, "EventProbe.Hit", {std::string("top")}}}));
  });
  // Runs four seconds past the end, where holding the last pose must not fire the end event again.
  RunSeconds(engine, 5.0);
  EXPECT_EQ(owner->calls, std::vector<std::string>{"top"});
  EXPECT_TRUE(stranger->calls.empty());
}

TEST_F(AnimatorTest, EventWithNoOwnerInTheFamilyGoesToTheFirstInTheScene) {
  // This object is neither prop nor one of its parents, so it is found only by the wider search of
  // the scene.
  GameObject* other = GameObject::Create("manager");
  auto* probe = other->AddComponent<EventProbe>();
  AddAnimator(prop, [](Animator& a) {
    // An event at time 0 must fire too, although the clip has no time before it to cross.
    a.AddState("S", RiseClip("S", 1.0f, 1.0f, false, {{0.0f, "EventProbe.Hit", {std::string("start")}}}));
  });
  RunSeconds(engine, 0.25);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"start"});
}

TEST_F(AnimatorTest, EventThatDisablesTheAnimatorEndsThatUpdatesEvents) {
  auto* probe = prop->AddComponent<EventProbe>();
  Animator* a = AddAnimator(prop, [](Animator& a) {
    a.AddState("S", RiseClip("S", 1.0f, 1.0f, false,
                             {{0.25f, "EventProbe.Hit", {std::string("first")}},
                              {0.5f, "EventProbe.Hit", {std::string("second")}}}));
  });
  probe->disableOnHit = a;
  // The first frame reaches 0.333 s and passes the event at 0.25, whose handler disables the
  // animator. The second frame would have reached 0.667 s and passed the one at 0.5, but the
  // animator no longer runs.
  engine.RunFrame(1.0f / 3.0f);
  engine.RunFrame(1.0f / 3.0f);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"first"});
  EXPECT_FALSE(a->IsPlaying());
}

// ---- rewind ----

TEST_F(AnimatorTest, RebindPutsEveryAnimatedPropertyBackToTheRestPose) {
  // The inner call makes Door under prop, and Panel goes under Door. Tracks address it as
  // "Door/Panel", a path relative to the animator's own object.
  GameObject* panel = GameObject::Create("Panel", GameObject::Create("Door", prop));
  GameObject* lamp = GameObject::Create("Lamp", prop);
  auto* renderer = lamp->AddComponent<MeshRenderer>();
  renderer->material = Material::Create("lamp", glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  // The rest values differ from the first keys of the clip, so going back to the clip's start
  // instead of the rest pose would fail the checks.
  const glm::vec3 restPos(1.0f, 2.0f, 3.0f);
  const glm::quat restRot = QuatFromEuler(glm::vec3(0.0f, 30.0f, 0.0f));
  prop->transform().set_localPosition(restPos);
  panel->transform().set_localRotation(restRot);
  panel->transform().set_localScale(glm::vec3(2.0f));
  auto clip = AnimationClip::Make(
      {.name = "Open",
       .length = 2.0f,
       .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
                   .keys = {{0.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(0.0f, 5.0f, 0.0f)}}},
                  {.path = "Door/Panel", .property = AnimatedProperty::LocalEuler,
                   .keys = {{0.0f, glm::vec3(0.0f)}, {2.0f, glm::vec3(0.0f, 90.0f, 0.0f)}}},
                  {.path = "Door/Panel", .property = AnimatedProperty::LocalScale,
                   .keys = {{0.0f, glm::vec3(1.0f)}, {2.0f, glm::vec3(3.0f)}}},
                  {.path = "Lamp", .property = AnimatedProperty::Active, .keys = {{0.0f, 1.0f}, {0.5f, 0.0f}}},
                  {.path = "Lamp", .property = AnimatedProperty::MaterialColor,
                   .keys = {{0.0f, glm::vec4(1.0f)}, {2.0f, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f)}}}}});
  Animator* a = AddAnimator(prop, [&](Animator& a) { a.AddState("Open", clip); });
  RunSeconds(engine, 1.0);
  // Makes sure the clip has changed the pose before the rewind; otherwise the checks below could
  // pass without Rebind doing anything. The lamp went off at its 0.5 s key.
  ASSERT_FALSE(lamp->activeSelf());
  ASSERT_NE(prop->transform().localPosition(), restPos);

  a->Rebind();
  EXPECT_EQ(prop->transform().localPosition(), restPos);
  EXPECT_EQ(panel->transform().localRotation(), restRot);
  EXPECT_EQ(panel->transform().localScale(), glm::vec3(2.0f));
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_EQ(renderer->material->color, glm::vec4(0.2f, 0.2f, 0.2f, 1.0f));
  // The clip time goes back with the pose, before any further frame runs.
  EXPECT_EQ(a->stateTime(), 0.0);

  RunSeconds(engine, 0.5);
  // A quarter of the two-second clip gives 5 × 0.25 = 1.25. Keys are absolute positions, so the
  // rest height of 2 is not added.
  EXPECT_FLOAT_EQ(prop->transform().localPosition().y, 1.25f) << "an enabled animator plays on from the start";
}

TEST_F(AnimatorTest, RebindOfAStoppedAnimatorHoldsTheRestPoseUntilEnabled) {
  // The prop reset: rewind, wait, disable; the next contact enables it again.
  Animator* a = AddAnimator(prop, [](Animator& a) { a.AddState("Lift", RiseClip("Lift", 2.0f, 4.0f)); });
  RunSeconds(engine, 1.0);
  a->set_enabled(false);
  // Rebind has to work on a disabled animator as well: y was 2 after one second and must return to
  // 0, then stay there through the next second.
  a->Rebind();
  RunSeconds(engine, 1.0);
  EXPECT_FLOAT_EQ(Y(prop), 0.0f);
  a->set_enabled(true);
  RunSeconds(engine, 0.5);
  // Half a second into a rise of 4 over 2 s. Had the clip gone on from where it was stopped, y
  // would be 3.
  EXPECT_FLOAT_EQ(Y(prop), 1.0f);
}

TEST_F(AnimatorTest, RebindBeforeTheFirstRunLeavesThePoseAlone) {
  Animator* a = AddAnimator(prop, [](Animator& a) { a.AddState("Lift", RiseClip("Lift", 2.0f, 4.0f)); }, false);
  // Set after the animator was added but before it has ever run. No rest pose has been taken yet,
  // so Rebind has nothing to put back and must not pull y to 0.
  prop->transform().set_localPosition(glm::vec3(0.0f, 7.0f, 0.0f));
  a->Rebind();
  EXPECT_FLOAT_EQ(Y(prop), 7.0f);
}

// ---- enable, disable, speed, time mode ----

TEST_F(AnimatorTest, DisableStopsInPlaceAndEnableRestartsTheDefaultState) {
  Animator* a = AddAnimator(prop, [](Animator& a) {
    a.AddState("Blink", RiseClip("Blink", 2.0f, 2.0f, true)).AddState("Other", RiseClip("Other", 2.0f, -2.0f));
  });
  RunSeconds(engine, 0.5);
  // "Blink" was added first and is the default state. Moving to "Other" makes it visible later
  // that enabling returns to the default and does not resume.
  a->Play("Other");
  RunSeconds(engine, 1.0);
  a->set_enabled(false);
  RunSeconds(engine, 1.0);
  EXPECT_FLOAT_EQ(Y(prop), -1.0f) << "disabled: stopped in place";
  EXPECT_FALSE(a->IsPlaying());
  a->set_enabled(true);
  EXPECT_EQ(a->currentState(), "Blink");
  // The start pose is applied as part of enabling; no frame has run since.
  EXPECT_FLOAT_EQ(Y(prop), 0.0f);
  RunSeconds(engine, 0.5);
  EXPECT_FLOAT_EQ(Y(prop), 0.5f);
}

TEST_F(AnimatorTest, SpeedTwoFinishesInHalfTheTime) {
  Animator* a = AddAnimator(prop, [](Animator& a) {
    a.AddState("Lift", RiseClip("Lift", 2.0f, 4.0f));
    a.speed = 2.0f;
  });
  RunSeconds(engine, 0.5);
  // Half a second at speed 2 is one second of clip, half of the rise of 4.
  EXPECT_FLOAT_EQ(Y(prop), 2.0f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
  // Seven more frames bring the clip to 1.875 of its 2 s, still playing. The single frame after
  // that lands exactly on the end.
  RunSeconds(engine, 0.4375);
  EXPECT_TRUE(a->IsPlaying());
  RunSeconds(engine, 0.0625);
  EXPECT_FALSE(a->IsPlaying());
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileTimeIsStopped) {
  GameObject* menu = GameObject::Create("menu");
  Animator* game = AddAnimator(prop, [](Animator& a) { a.AddState("S", RiseClip("S", 2.0f, 2.0f)); });
  Animator* ui = AddAnimator(menu, [](Animator& a) {
    a.AddState("S", RiseClip("S", 2.0f, 2.0f));
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
  });
  // Frames go on but scaled time stands still, so only the animator on unscaled time moves.
  Time::set_timeScale(0.0f);
  RunSeconds(engine, 1.0);
  EXPECT_FLOAT_EQ(Y(prop), 0.0f);
  EXPECT_FLOAT_EQ(Y(menu), 1.0f);
  // A stopped clock is not a stopped animator: the clip has not reached its end, so it still
  // counts as playing.
  EXPECT_TRUE(game->IsPlaying());
  EXPECT_TRUE(ui->IsPlaying());
}

TEST_F(AnimatorTest, TemplateCopiesPlayAndRewindIndependently) {
  GameObject* original = nullptr;
  // Only the creation inside this call goes to the template scene; the two copies below are made
  // outside it and do play.
  engine.WithCreationScene(engine.templateScene(), [&] {
    original = GameObject::Create("Prop");
    original->AddComponent<Animator>()->AddState("Lift", RiseClip("Lift", 1.0f, 3.0f));
  });
  GameObject* a = Instantiate(original);
  GameObject* b = Instantiate(original);
  RunSeconds(engine, 0.5);
  // Rewinds one copy only. The other stays halfway up its rise of 3, at 1.5, so the copies share
  // neither clip time nor rest pose.
  a->GetComponent<Animator>()->Rebind();
  EXPECT_FLOAT_EQ(Y(a), 0.0f);
  EXPECT_FLOAT_EQ(Y(b), 1.5f);
  EXPECT_FLOAT_EQ(Y(original), 0.0f) << "the template itself never plays";
}

}  // namespace
}  // namespace parkade::test
