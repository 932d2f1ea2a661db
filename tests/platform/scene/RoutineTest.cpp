/*
 * Checks coroutines and delayed calls run by a behaviour. Runner's routines append marks as they
 * pass each wait, and the tests advance the engine in fixed frame lengths and compare the marks.
 * Waits come in three kinds: scaled time, real time and the next frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

class Runner : public Behaviour {
  PARKADE_COMPONENT(Runner)
 public:
  std::vector<std::string> marks;

  Routine ScaledThenReal() {
    co_await Wait(1.0f);
    marks.push_back("scaled");
    co_await WaitRealtime(0.5f);
    marks.push_back("real");
  }
  Routine Frames() {
    for (int i = 0; i < 3; ++i) {
      marks.push_back("frame" + std::to_string(i));
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await Wait(0.2f);
    marks.push_back("child");
  }
  // Awaiting a routine holds this one until the child has finished, so "parent-end" can only
  // follow "child".
  Routine Parent() {
    marks.push_back("parent-start");
    co_await Child();
    marks.push_back("parent-end");
  }
  void Ping() { marks.push_back("ping"); }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override {
    obj = GameObject::Create("r");
    runner = obj->AddComponent<Runner>();
    // A frame of zero length lets the new object start without moving any clock.
    engine.RunFrame(0.0f);
  }
  // Turns seconds into whole frames. Adding 0.5 rounds to nearest, so a quotient just under 15
  // does not lose a frame; 0.3 s at 0.02 gives 15.
  void Run(double seconds, float dt = 0.02f) {
    for (int i = 0, n = static_cast<int>(seconds / dt + 0.5); i < n; ++i) engine.RunFrame(dt);
  }
  Engine engine;
  GameObject* obj = nullptr;
  Runner* runner = nullptr;
};

TEST_F(Routines, ScaledWaitsFreezeAtTimeScaleZeroWhileRealtimeWaitsRun) {
  runner->StartCoroutine(runner->ScaledThenReal());
  Time::set_timeScale(0.0f);
  Run(5.0);
  EXPECT_TRUE(runner->marks.empty()) << "a scaled wait is frozen while time stands still";
  Time::set_timeScale(1.0f);
  // Ends the scaled wait of one second. The real-time wait only begins then, so there is still a
  // single mark.
  Run(1.0);
  ASSERT_EQ(runner->marks.size(), 1u);
  Time::set_timeScale(0.0f);
  // Time is frozen again, so only a wait on real time can finish within these 0.6 s.
  Run(0.6);
  EXPECT_EQ(runner->marks, (std::vector<std::string>{"scaled", "real"}));
}

TEST_F(Routines, ARoutineRunsAtOnceUpToItsFirstWaitThenOneStepPerFrame) {
  runner->StartCoroutine(runner->Frames());
  EXPECT_EQ(runner->marks, (std::vector<std::string>{"frame0"}));
  engine.RunFrame(0.02f);
  engine.RunFrame(0.02f);
  EXPECT_EQ(runner->marks.size(), 3u);
}

TEST_F(Routines, SeveralRunAtOnceAndASubRoutineResumesItsParent) {
  runner->StartCoroutine(runner->Parent());
  runner->StartCoroutine(runner->Frames());
  // Fifteen frames: Frames() is done after the first few, well before the child's 0.2 s have
  // passed.
  Run(0.3);
  const std::vector<std::string> want = {"parent-start", "frame0", "frame1", "frame2", "child",
                                         "parent-end"};
  EXPECT_EQ(runner->marks, want);
}

TEST_F(Routines, DeactivationOrDestructionEndsRoutinesButDisablingDoesNot) {
  struct Case {
    const char* what;
    void (*act)(GameObject*, Runner*);
    bool survives;
  };
  const Case cases[] = {
      {"deactivate", [](GameObject* g, Runner*) { g->SetActive(false); }, false},
      {"disable behaviour", [](GameObject*, Runner* r) { r->set_enabled(false); }, true},
      {"destroy", [](GameObject* g, Runner*) { Destroy(g); }, false},
  };
  for (const Case& c : cases) {
    GameObject* g = GameObject::Create(c.what);
    Runner* r = g->AddComponent<Runner>();
    r->StartCoroutine(r->ScaledThenReal());
    Ref<Runner> ref(r);
    c.act(g, r);
    // Half of the first wait, so no case has a mark yet.
    Run(0.5);
    // Switching the object back on shows that deactivation ended the routine rather than pausing
    // it. A destroyed runner leaves the reference empty.
    if (ref) ref->gameObject().SetActive(true);
    // Brings the total to 2.0 s, past the 1.5 s that both waits need together.
    Run(1.5);
    if (c.survives) {
      ASSERT_TRUE(ref) << c.what;
      EXPECT_EQ(ref->marks.size(), 2u) << c.what;
    } else if (ref) {
      EXPECT_TRUE(ref->marks.empty()) << c.what;
    }
  }
}

TEST_F(Routines, InvokeCallsARegisteredOperationByNameAfterScaledTime) {
  Operations::Register<Runner>("Ping", &Runner::Ping);
  runner->Invoke("Ping", 0.5f);
  EXPECT_TRUE(runner->IsInvoking("Ping"));
  // 0.4 s is short of the 0.5 s delay, and the next 0.2 s go past it.
  Run(0.4);
  EXPECT_TRUE(runner->marks.empty());
  Run(0.2);
  EXPECT_EQ(runner->marks, (std::vector<std::string>{"ping"}));
  EXPECT_FALSE(runner->IsInvoking("Ping"));

  runner->Invoke("Ping", 0.1f);
  runner->CancelInvoke("Ping");
  // Three times the delay, yet the count stays at the one mark from before, so the cancelled call
  // never ran.
  Run(0.3);
  EXPECT_EQ(runner->marks.size(), 1u);
}

}  // namespace
}  // namespace parkade::test
