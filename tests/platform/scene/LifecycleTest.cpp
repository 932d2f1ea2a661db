/*
 * Checks the order and timing of lifecycle calls, destruction, fixed steps, object lookup,
 * parenting, copying and scene changes. The order tests attach Logger components, drive the engine
 * by hand with RunFrame, and compare the shared log with an exact list of entries. Time passes
 * only through those calls, so the results do not depend on the real clock.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneManager.h"

namespace parkade::test {
namespace {

// Carries one reference into the copied tree, one out of it and a plain value, the three things a
// copy has to treat differently.
class Holder : public Behaviour {
  PARKADE_COMPONENT(Holder)
 public:
  Ref<GameObject> inner, outer;
  int value = 0;
};

class Lifecycle : public ::testing::Test {
 protected:
  // The log is shared by all tests in the process, so entries from an earlier one must go first.
  // The position in the build list is the scene's index: 1 is MainMenu.
  void SetUp() override {
    Log().clear();
    engine.sceneManager().SetBuildList({{"StartUp", {}}, {"MainMenu", {}}, {"GamePlay", {}}});
  }
  Engine engine;
  // The id is set after AddComponent returns, so any call made during it is logged without the id.
  // Tests that compare ids either add loggers where waking is held back or clear the log
  // afterwards.
  Logger* Add(GameObject* g, const std::string& id) {
    auto* l = g->AddComponent<Logger>();
    l->id = id;
    return l;
  }
};

TEST_F(Lifecycle, SceneLoadWakesAllBeforeAnyStartThenRunsInEngineOrder) {
  // Two separate steps show that waking and starting are ordered across the whole load, not step
  // by step. The inactive object must leave no entry at all.
  engine.sceneManager().SetBuilder(1, [this](SceneBuild& b) {
    b.Step([this](Scene& s) {
      Add(s.Create("a"), "a");
      GameObject* off = s.Create("off");
      off->SetActive(false);
      Add(off, "off");
    });
    b.Step([this](Scene& s) { Add(s.Create("b"), "b")->logUpdate = true; });
  });
  engine.LoadSceneNow(1);
  engine.RunFrame(0.02f);
  const std::vector<std::string> want = {
      "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable",  // loading: no Start yet
      "a.Start", "b.Start",                              // before the first step/update
      "b.Update", "b.LateUpdate"};
  EXPECT_EQ(Log(), want);
}

TEST_F(Lifecycle, ActivationCallsEnableDisableDownTheHierarchyAndWakesLateObjectsOnce) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent);
  // Deactivated before the logger is added, so the child counts as inactive through its parent
  // although its own flag stays on.
  parent->SetActive(false);
  Add(child, "c");
  EXPECT_TRUE(Log().empty()) << "an inactive object is not woken";
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());

  parent->SetActive(true);
  parent->SetActive(false);
  parent->SetActive(true);
  // The object was enabled twice by now, but Awake and Start each appear once. Start waits for
  // this frame.
  engine.RunFrame(0.02f);
  const std::vector<std::string> want = {"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable",
                                         "c.Start"};
  EXPECT_EQ(Log(), want);
}

TEST_F(Lifecycle, RuntimeInstantiateAwakesAtOnceAndStartsBeforeFirstUpdate) {
  GameObject* tmpl = engine.templateScene().Create("tmpl");
  Add(tmpl, "t")->logUpdate = true;
  EXPECT_TRUE(Log().empty()) << "templates never run";
  // The copy leaves the template scene and becomes live, so its Awake and OnEnable run inside this
  // call, already with the copied id.
  GameObject* copy = Instantiate(tmpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
  engine.RunFrame(0.02f);
  EXPECT_EQ(Log(), (std::vector<std::string>{"t.Awake", "t.OnEnable", "t.Start", "t.Update",
                                             "t.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
  GameObject* g = GameObject::Create("g");
  GameObject* child = GameObject::Create("child", g);
  Logger* l = Add(child, "c");
  Ref<GameObject> ref(g);
  Ref<Logger> lref(l);
  engine.RunFrame(0.02f);
  // Drops the waking and starting entries, so only what destruction causes is compared.
  Log().clear();
  Destroy(g);
  EXPECT_TRUE(ref) << "still there until the end of the frame";
  engine.RunFrame(0.02f);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(lref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(Log(), (std::vector<std::string>{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(GameObject::Find("g"), nullptr);
}

TEST_F(Lifecycle, DelayedDestroyWaitsScaledTime) {
  Ref<GameObject> ref(GameObject::Create("g"));
  Destroy(ref.get(), 0.5f);
  // Twenty frames make 0.4 s, short of the 0.5 s delay; the six below bring it to 0.52 s.
  for (int i = 0; i < 20; ++i) engine.RunFrame(0.02f);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 6; ++i) engine.RunFrame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithACap) {
  Logger* l = Add(GameObject::Create("g"), "g");
  l->logFixed = true;
  // An empty frame gets Start out of the way. Without it the first case would count that entry as
  // a step.
  engine.RunFrame(0.0f);
  struct Case {
    float scale, dt;
    int frames;
    std::size_t steps;
  };
  const Case cases[] = {
      {1.0f, 0.02f, 10, 10},  // one step a frame
      {1.0f, 0.01f, 10, 5},   // every other frame
      {0.5f, 0.04f, 10, 10},  // half speed
      {0.0f, 0.02f, 10, 0},   // frozen
      {1.0f, 0.30f, 1, static_cast<std::size_t>(Time::kMaxStepsPerFrame)},  // capped
  };
  for (const Case& c : cases) {
    Log().clear();
    // Time left over from the previous case could otherwise add a step to this one.
    engine.time().fixedAccumulator = 0.0;
    Time::set_timeScale(c.scale);
    // Steps follow scale times frame time: 0.5 * 0.04 * 10 is 0.2 s, or ten steps of 0.02 s. The
    // 0.30 s frame would need fifteen and is cut to the cap.
    for (int i = 0; i < c.frames; ++i) engine.RunFrame(c.dt);
    EXPECT_EQ(Log().size(), c.steps) << "scale " << c.scale << " dt " << c.dt;
  }
}

TEST_F(Lifecycle, FindsOnlyActiveObjectsByNamePathAndTag) {
  GameObject* root = GameObject::Create("Root");
  GameObject* a = GameObject::Create("A", root);
  GameObject* b = GameObject::Create("B", a);
  b->set_tag("hitTags");
  GameObject* hidden = GameObject::Create("Hidden", root);
  hidden->set_tag("hitTags");
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("B"), b);
  EXPECT_EQ(GameObject::Find("Root/A/B"), b);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("hitTags"), b);
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("hitTags").size(), 1u);
  EXPECT_EQ(root->transform().Find("A/B"), &b->transform());
  // Child access by index still reaches inactive objects, unlike the Find calls above, and an
  // index past the end gives null.
  EXPECT_EQ(root->transform().GetChild(1), &hidden->transform());
  EXPECT_EQ(root->transform().GetChild(2), nullptr);
}

TEST_F(Lifecycle, SetParentKeepsWorldPlacementOrLocalValues) {
  GameObject* p = GameObject::Create("p");
  p->transform().set_position({10, 0, 0});
  p->transform().set_eulerAngles({0, 90, 0});
  GameObject* c = GameObject::Create("c");
  c->transform().set_position({1, 2, 3});

  // With true the world position stays, so the local values must absorb the parent's offset and
  // turn.
  c->transform().SetParent(&p->transform(), true);
  const glm::vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, 3, 1e-4);

  c->transform().SetParent(nullptr, true);
  // Set while there is no parent. Attaching with false then keeps (0, 0, 1) as local values, and
  // the parent at x 10 turns it into world x 11.
  c->transform().set_localPosition({0, 0, 1});
  c->transform().SetParent(&p->transform(), false);
  const glm::vec3 w2 = c->transform().position();  // one unit along the parent's forward (+X)
  EXPECT_NEAR(w2.x, 11, 1e-4);
  EXPECT_NEAR(w2.z, 0, 1e-4);
  EXPECT_EQ(p->transform().childCount(), 1);
}

TEST_F(Lifecycle, InstantiateCopiesTheTreeAndRedirectsInnerRefs) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* tmpl = engine.templateScene().Create("tmpl");
  GameObject* part = GameObject::Create("part", tmpl);
  auto* h = tmpl->AddComponent<Holder>();
  h->inner = part;
  h->outer = outside;
  h->value = 7;

  GameObject* copy = Instantiate(tmpl);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(hc->value, 7);
  // Points at the copy's own child, because the original target was inside the copied tree. The
  // outer reference keeps its target.
  EXPECT_EQ(hc->inner.get(), &copy->transform().GetChild(0)->gameObject());
  EXPECT_NE(hc->inner.get(), part);
  EXPECT_EQ(hc->outer.get(), outside);
  EXPECT_EQ(h->inner.get(), part) << "the template is unchanged";
}

TEST_F(Lifecycle, DontDestroyOnLoadSurvivesSceneChanges) {
  engine.sceneManager().SetBuilder(1, [](SceneBuild& b) {
    b.Step([](Scene& s) { s.Create("menuThing"); });
  });
  GameObject* keep = GameObject::Create("keep");
  DontDestroyOnLoad(keep);
  Ref<GameObject> gone(GameObject::Create("gone"));
  engine.LoadSceneNow(1);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_FALSE(gone);
  EXPECT_NE(GameObject::Find("menuThing"), nullptr);
  // A second load shows that the object stays kept, not just carried over once.
  engine.LoadSceneNow(1);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
}

}  // namespace
}  // namespace parkade::test
