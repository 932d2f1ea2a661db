/*
 * Drives the scene world frame by frame: time advances, fixed steps catch up, behaviours, routines
 * and delayed calls run, and then destroys and scene changes are applied. Game code called along
 * the way may create, disable or destroy things, so the passes tolerate change: destroys are
 * queued, removed behaviours leave null slots until compaction, cancelled routines are marked and
 * erased later, and pending work is held through Ref and checked before use. Flags on each
 * behaviour record which lifecycle calls it has had, so activation can be requested repeatedly
 * without repeating Awake or Start.
 */
#include "platform/scene/Engine.h"

// Sections: current engine · frame · lifecycle · destroys · routines · delayed calls · scenes

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"

namespace parkade {

namespace {
// Engines nest: a new one becomes current and its destructor restores the one before, so they must
// be destroyed in reverse order of creation.
Engine* g_current = nullptr;
// Slack in seconds for time comparisons, so that rounding in summed frame times does not push a
// step or due call into the next frame.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// ---- current engine ----

Engine::Engine()
    : active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)),
      templates_(std::make_unique<Scene>("Templates", -1)),
      previous_(g_current) {
  active_->live_ = true;
  persistent_->live_ = true;
  g_current = this;
}

Engine::~Engine() {
  // Shut down without lifecycle calls: forget every behaviour, then drop the scenes.
  for (Behaviour* b : behaviours_)
    if (b) b->registered_ = false;
  // With registered_ cleared, behaviour destructors run by the resets below skip Forget and leave
  // these lists alone.
  behaviours_.clear();
  ticking_.clear();
  routines_.clear();
  invokes_.clear();
  active_.reset();
  persistent_.reset();
  templates_.reset();
  // Systems go after the scenes, so component destructors can still reach them through this
  // engine.
  systems_.clear();
  g_current = previous_;
}

Engine& Engine::Current() {
  if (!g_current) {
    std::fprintf(stderr, "parkade: no engine is running\n");
    std::abort();
  }
  return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

const std::vector<Scene*>& Engine::loadedScenes() {
  loaded_.assign({active_.get(), persistent_.get()});
  return loaded_;
}

// ---- frame ----

void Engine::RunFrame(float realDt) {
  // A negative delta counts as zero and a long hitch is cut short; timeScale is applied after the
  // clamp.
  const float dt = std::clamp(realDt, 0.0f, Time::kMaxDeltaTime);
  time_.frame += 1;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  for (auto& s : systems_) s->BeginFrame();

  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  // With a step of 0.02 s and 0.05 s accumulated, two steps run and 0.01 s carries over to the
  // next frame.
  while (time_.fixedAccumulator + kTimeEpsilon >= Time::kFixedStep) {
    if (steps == Time::kMaxStepsPerFrame) {
      time_.fixedAccumulator = 0.0;  // too far behind: drop the excess
      break;
    }
    time_.fixedAccumulator -= Time::kFixedStep;
    FixedStep();
    ++steps;
  }

  // Needed again after the fixed steps: a frame may have run none, and a step may have activated
  // more behaviours.
  RunStarts();
  ForEachLiveBehaviour([](Behaviour& b) { b.Update(); });
  ResumeRoutines(false);
  RunInvokes();
  ForEachLiveBehaviour([](Behaviour& b) { b.LateUpdate(); });
  for (auto& s : systems_) s->EndFrame();

  // Objects already queued die in the old scene before it can be replaced; the second flush takes
  // what the change itself queued. Compaction comes last, when no pass is walking the lists by
  // index.
  FlushDestroys();
  ChangeSceneIfReady();
  FlushDestroys();
  CompactBehaviours();

  for (auto& s : systems_) s->Render();
}

void Engine::FixedStep() {
  time_.inFixedStep = true;
  time_.fixedSteps += 1;
  RunStarts();
  ForEachLiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
  for (auto& s : systems_) s->FixedStep(Time::kFixedStep);
  ForEachLiveBehaviour([](Behaviour& b) { b.LateFixedUpdate(); });
  ResumeRoutines(true);
  time_.inFixedStep = false;
}

template <class Fn>
void Engine::ForEachLiveBehaviour(Fn&& fn) {
  // Only behaviours with frame calls: walking every renderer and collider of a big scene six
  // times a frame costs more than all the calls.
  const std::size_t n = ticking_.size();
  // The count is taken beforehand, so behaviours registered during the pass wait for the next one.
  // Indexing survives growth of the vector, and Forget nulls slots instead of erasing, so
  // positions hold.
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = ticking_[i];
    if (b && b->started_ && b->enabled_ && b->gameObject().activeInHierarchy()) fn(*b);
  }
}

void Engine::RunStarts() {
  // A Start may activate further behaviours, which land in a fresh queue and get their Start in
  // the same call.
  while (!pendingStarts_.empty()) {
    auto batch = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (auto& r : batch) {
      Behaviour* b = r.get();
      // Enabling, disabling and enabling again before the first Start queues a behaviour twice;
      // started_ stops the second entry. One that is disabled now is dropped here and queued again
      // by its next activation.
      if (!b || b->started_ || !b->isActiveAndEnabled() || b->gameObject().pendingDestroy()) continue;
      b->started_ = true;
      b->Start();
    }
  }
}

// ---- lifecycle ----

void Engine::Wake(GameObject& root) {
  // Snapshot first: Awake may create or move objects.
  std::vector<Ref<Behaviour>> list;
  // An inactive object ends the descent, so its whole subtree stays asleep. Parents are listed
  // before their children.
  std::function<void(GameObject&)> collect = [&](GameObject& g) {
    if (!g.activeInHierarchy()) return;
    for (auto& c : g.components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    for (auto& ch : g.children()) collect(*ch);
  };
  collect(root);
  for (auto& r : list)
    if (Behaviour* b = r.get(); b && b->gameObject().activeInHierarchy()) BehaviourActivated(*b);
}

// Each stage has its own flag, so a call does just what is still outstanding: registration, Awake,
// then OnEnable with a queued Start. Awake runs even for a disabled behaviour on an active object.
void Engine::BehaviourActivated(Behaviour& b) {
  if (!b.registered_) {
    b.registered_ = true;
    b.slot_ = behaviours_.size();
    behaviours_.push_back(&b);
    if (b.frameCalls_) {
      b.tickSlot_ = ticking_.size();
      ticking_.push_back(&b);
    }
  }
  if (!b.awoken_) {
    b.awoken_ = true;
    b.Awake();
    if (!b.gameObject().activeInHierarchy()) return;  // Awake switched its own object off
  }
  if (b.enabled_ && !b.enableDelivered_) {
    b.enableDelivered_ = true;
    b.OnEnable();
    if (!b.started_) pendingStarts_.emplace_back(&b);
  }
}

// Disabling a behaviour leaves its routines running; deactivating or destroying its object stops
// them. OnDisable is sent only to balance a delivered OnEnable.
void Engine::BehaviourDeactivated(Behaviour& b, bool objectDeactivated) {
  if (objectDeactivated) StopRoutines(b);
  if (b.enableDelivered_) {
    b.enableDelivered_ = false;
    b.OnDisable();
  }
}

void Engine::Forget(Behaviour& b) {
  if (!b.registered_) return;
  b.registered_ = false;
  // The slot is nulled, not erased, because a pass may be walking the list; the stored index
  // avoids a search.
  if (b.slot_ < behaviours_.size() && behaviours_[b.slot_] == &b) behaviours_[b.slot_] = nullptr;
  if (b.tickSlot_ < ticking_.size() && ticking_[b.tickSlot_] == &b) ticking_[b.tickSlot_] = nullptr;
  behavioursDirty_ = true;
  StopRoutines(b);
}

void Engine::CompactBehaviours() {
  if (!behavioursDirty_) return;
  behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
  // Forget finds entries by these indices, so they must be renumbered after every compaction.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
  ticking_.erase(std::remove(ticking_.begin(), ticking_.end(), nullptr), ticking_.end());
  for (std::size_t i = 0; i < ticking_.size(); ++i) ticking_[i]->tickSlot_ = i;
  behavioursDirty_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]) b->OnApplicationPause(paused);
}

// ---- destroys ----

void Engine::QueueDestroy(GameObject* obj, float delay) {
  // A delayed target is not marked as pending until its time comes, measured in scaled time.
  if (delay > 0.0f) {
    delayedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delay});
    return;
  }
  if (obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  destroyQueue_.emplace_back(obj);
}

void Engine::QueueDestroy(Component* c) {
  if (dynamic_cast<Transform*>(c)) {
    std::fprintf(stderr, "Destroy: a Transform cannot be removed from its object\n");
    return;
  }
  componentDestroyQueue_.emplace_back(c);
}

namespace {
void NotifyTeardown(GameObject& g, Engine& e) {
  for (auto& ch : g.children()) NotifyTeardown(*ch, e);
  for (auto& c : g.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) e.BehaviourDeactivated(*b, true);
}
// Gathers every behaviour in the tree, children first, whether woken or not; DestroyNow checks
// awoken_ itself.
void NotifyDestroyed(GameObject& g, Engine& e, std::vector<Behaviour*>& awoken) {
  for (auto& ch : g.children()) NotifyDestroyed(*ch, e, awoken);
  for (auto& c : g.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) awoken.push_back(b);
}
}  // namespace

// The whole tree gets its OnDisable calls before the first OnDestroy, so teardown code still finds
// its neighbours in place. Erasing the object from its parent or scene frees it, so obj must not
// be used afterwards.
void Engine::DestroyNow(GameObject& obj) {
  NotifyTeardown(obj, *this);
  std::vector<Behaviour*> list;
  NotifyDestroyed(obj, *this, list);
  for (Behaviour* b : list) {
    if (b->awoken_) b->OnDestroy();
    Forget(*b);
  }
  if (GameObject* p = obj.parent()) {
    auto& kids = p->children_;
    auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == &obj; });
    if (it != kids.end()) kids.erase(it);
  } else if (obj.scene()) {
    obj.scene()->ReleaseRoot(&obj);  // the released unique_ptr deletes it here
  }
}

void Engine::FlushDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->target) {
      it = delayedDestroys_.erase(it);
    } else if (time_.time + kTimeEpsilon >= it->due) {
      QueueDestroy(it->target.get(), 0.0f);
      it = delayedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy may queue more destroys. Each batch is moved out first, so new entries go to an
  // empty queue, and the loop repeats until both are empty.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objects)
      if (GameObject* g = r.get()) DestroyNow(*g);
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : comps) {
      Component* c = r.get();
      if (!c) continue;
      GameObject& g = c->gameObject();
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        BehaviourDeactivated(*b, true);
        if (b->awoken_) b->OnDestroy();
        Forget(*b);
      }
      auto& list = g.components_;
      auto it = std::find_if(list.begin(), list.end(), [&](auto& k) { return k.get() == c; });
      if (it != list.end()) list.erase(it);
    }
  }
}

// ---- routines ----

RoutineId Engine::StartRoutine(Behaviour& owner, Routine routine) {
  // Id 0 means that nothing was started; real ids begin at 1.
  if (!routine.valid()) return 0;
  if (!owner.gameObject().activeInHierarchy()) {
    std::fprintf(stderr, "StartCoroutine: '%s' is inactive; the routine does not run\n",
                 owner.gameObject().name().c_str());
    return 0;
  }
  auto task = std::make_unique<RoutineTask>();
  task->id = nextRoutineId_++;
  task->owner = Ref<Behaviour>(&owner);
  task->root = std::move(routine);
  task->root.handle().promise().task = task.get();
  task->leaf = task->root.handle();
  // The first resume may start other routines and grow routines_, but the task lives on the heap,
  // so this pointer stays valid.
  RoutineTask* raw = task.get();
  routines_.push_back(std::move(task));
  Resume(*raw);
  return raw->id;
}

void Engine::Resume(RoutineTask& task) {
  // The running flag keeps a routine that cancels itself, or is reached by a nested pass, from
  // being resumed again or erased while it executes.
  task.running = true;
  task.wait = {};
  task.leaf.resume();
  task.running = false;
}

// Stopping just sets a mark; ResumeRoutines erases the task after its walk.
void Engine::StopRoutine(RoutineId id) {
  for (auto& t : routines_)
    if (t->id == id) t->cancelled = true;
}

void Engine::StopRoutines(const Behaviour& owner) {
  for (auto& t : routines_)
    if (t->owner.get() == &owner) t->cancelled = true;
}

// Fixed waits end only in the pass inside a fixed step, all others only in the per-frame pass. The
// counters compare strictly: a wait holding frame 10 is over in frame 11. An Until wait without a
// predicate does not end.
bool Engine::WaitOver(const RoutineTask& t, bool fixedPoint) const {
  using K = WaitCondition::Kind;
  switch (t.wait.kind) {
    case K::Fixed: return fixedPoint && time_.fixedSteps > t.wait.fixedStep;
    case K::None: return !fixedPoint;
    case K::Frame: return !fixedPoint && time_.frame > t.wait.frame;
    case K::Scaled: return !fixedPoint && time_.time + kTimeEpsilon >= t.wait.until;
    case K::Realtime: return !fixedPoint && time_.unscaledTime + kTimeEpsilon >= t.wait.until;
    case K::Until: return !fixedPoint && t.wait.predicate && t.wait.predicate();
  }
  return false;
}

void Engine::ResumeRoutines(bool fixedPoint) {
  // Routines started during this pass have already run to their first wait, so they are left for
  // the next pass.
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineTask& t = *routines_[i];
    if (t.done || t.cancelled || t.running) continue;
    if (!t.owner) {
      t.cancelled = true;
      continue;
    }
    if (WaitOver(t, fixedPoint)) Resume(t);
  }
  std::erase_if(routines_, [](auto& t) { return (t->done || t->cancelled) && !t->running; });
}

// ---- delayed calls ----

void Engine::AddInvoke(Behaviour& owner, std::string op, float delay, float repeat) {
  invokes_.push_back({Ref<Behaviour>(&owner), std::move(op), time_.time + delay, repeat});
}

void Engine::CancelInvokes(const Behaviour& owner, std::string_view op) {
  std::erase_if(invokes_, [&](const Invocation& i) {
    return i.owner.get() == &owner && (op.empty() || i.op == op);
  });
}

bool Engine::IsInvoking(const Behaviour& owner, std::string_view op) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invocation& i) {
    return i.owner.get() == &owner && (op.empty() || i.op == op);
  });
}

void Engine::RunInvokes() {
  // Calls may add or cancel invocations: work on the due ones by value.
  std::vector<Invocation> due;
  for (auto it = invokes_.begin(); it != invokes_.end();) {
    if (!it->owner) {
      it = invokes_.erase(it);
    } else if (time_.time + kTimeEpsilon >= it->due) {
      due.push_back(*it);
      if (it->repeat > 0.0f) {
        // Adding to the old due time keeps the rhythm: due at 1.0 with a repeat of 0.5 and run at
        // 1.1, the next is due at 1.5, not 1.6. Each entry fires at most once per pass, so a
        // backlog is worked off over later frames.
        it->due += it->repeat;
        ++it;
      } else {
        it = invokes_.erase(it);
      }
    } else {
      ++it;
    }
  }
  for (auto& inv : due)
    if (Behaviour* b = inv.owner.get())
      Operations::Call(*b, std::string(b->TypeName()) + "." + inv.op, {});
}

// ---- scenes ----

void Engine::ChangeSceneIfReady() {
  if (!sceneManager_.hasPending()) return;
  Scene* previousCreation = creation_;
  // Objects created during Advance go into the pending scene. The former target is restored before
  // the replacement, whose Awake calls may create objects too.
  creation_ = sceneManager_.pendingScene();
  std::unique_ptr<Scene> next = sceneManager_.Advance();
  creation_ = previousCreation;
  if (next) {
    ReplaceActiveScene(std::move(next));
    sceneManager_.MarkDone();
  }
}

void Engine::ReplaceActiveScene(std::unique_ptr<Scene> next) {
  // Systems hear of the unload while the old objects still exist. The loop below rereads the root
  // list each time, so roots added by an OnDestroy are destroyed as well.
  for (auto& s : systems_) s->SceneUnloading(*active_);
  while (!active_->roots().empty()) DestroyNow(*active_->roots().back());
  FlushDestroys();
  active_ = std::move(next);
  // Must precede waking, since set_enabled sends lifecycle calls only in a live scene.
  active_->live_ = true;
  active_->liveSinceFrame_ = time_.frame;
  std::vector<GameObject*> roots;
  for (auto& r : active_->roots()) roots.push_back(r.get());
  // Awake may add or destroy roots, so the walk uses a snapshot of Refs and skips those that are
  // gone.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (auto& r : refs)
    if (GameObject* g = r.get()) Wake(*g);
  for (auto& s : systems_) s->SceneLoaded(*active_);
}

// A refused request changes nothing. Otherwise this does the same closing work as a frame, so it
// must not be called from within a behaviour pass.
void Engine::LoadSceneNow(int buildIndex) {
  if (!sceneManager_.Request(buildIndex, false, nullptr)) return;
  ChangeSceneIfReady();
  FlushDestroys();
  CompactBehaviours();
}

}  // namespace parkade
