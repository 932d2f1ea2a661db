#pragma once
// Engine: owns the loaded scenes, the behaviours' lifecycle, time, timed routines, delayed
// calls and the platform systems, and runs one frame at a time.
//
// One engine is current at a time (Engine::Current()); the static facades of the scene
// engine (Time, SceneManager, GameObject::Find, Resources...) act on it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Time.h"

namespace parkade {

class Behaviour;
class GameObject;
class Component;

struct RoutineTask {
  RoutineId id = 0;
  Ref<Behaviour> owner;
  Routine root;
  std::coroutine_handle<> leaf;
  WaitCondition wait;
  bool done = false;
  bool cancelled = false;
  bool running = false;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  // One frame of `realDt` seconds. Order:
  //   1. systems' BeginFrame (input)
  //   2. fixed steps on scaled time (at most Time::kMaxStepsPerFrame; excess dropped):
  //      pending Starts, FixedUpdate, systems' FixedStep (physics and its events),
  //      LateFixedUpdate (games read the step's contacts here), WaitFixed
  //   3. pending Starts, Update
  //   4. routines whose waits ended, delayed calls that fell due
  //   5. LateUpdate, systems' EndFrame
  //   6. deferred destroys, then a scene change if one is ready, then destroys it caused
  //   7. systems' Render
  void RunFrame(float realDt);
  // Loads a scene by build index at once, running the end-of-frame replacement now (boot).
  void LoadSceneNow(int buildIndex);

  SceneManager& sceneManager() { return sceneManager_; }
  TimeState& time() { return time_; }
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }
  // The scene new objects go into: the active one, or one being built.
  Scene& creationScene() { return creation_ ? *creation_ : *active_; }
  // The active and the persistent scene (a list kept by the engine: asked for every frame).
  const std::vector<Scene*>& loadedScenes();
  template <class Fn>
  void WithCreationScene(Scene& scene, Fn&& fn) {
    Scene* previous = creation_;
    creation_ = &scene;
    fn();
    creation_ = previous;
  }

  template <class T>
  T* AddSystem(std::unique_ptr<T> system) {
    T* raw = system.get();
    systemIndex_[std::type_index(typeid(T))] = raw;
    systems_.push_back(std::move(system));
    return raw;
  }
  template <class T>
  T* GetSystem() const {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
  }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return systems_; }

  // Lifecycle plumbing used by GameObject and Behaviour.
  void Wake(GameObject& root);  // Awake/OnEnable for a tree entering a live scene
  void BehaviourActivated(Behaviour& b);
  void BehaviourDeactivated(Behaviour& b, bool objectDeactivated);
  void Forget(Behaviour& b);
  void QueueDestroy(GameObject* obj, float delay);
  void QueueDestroy(Component* c);
  void FlushDestroys();

  RoutineId StartRoutine(Behaviour& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutines(const Behaviour& owner);

  void AddInvoke(Behaviour& owner, std::string op, float delay, float repeat);
  void CancelInvokes(const Behaviour& owner, std::string_view op);  // "" = all
  bool IsInvoking(const Behaviour& owner, std::string_view op) const;

  // Application pause (the app going to the background), delivered to every behaviour.
  void SetApplicationPaused(bool paused);
  std::size_t behaviourCount() const { return behaviours_.size(); }

 private:
  struct Invocation {
    Ref<Behaviour> owner;
    std::string op;
    double due;
    float repeat;
  };
  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };

  void FixedStep();
  void RunStarts();
  template <class Fn>
  void ForEachLiveBehaviour(Fn&& fn);
  void ResumeRoutines(bool fixedPoint);
  void Resume(RoutineTask& task);
  bool WaitOver(const RoutineTask& task, bool fixedPoint) const;
  void RunInvokes();
  void ChangeSceneIfReady();
  void ReplaceActiveScene(std::unique_ptr<Scene> next);
  void DestroyNow(GameObject& obj);
  void CompactBehaviours();

  TimeState time_;
  SceneManager sceneManager_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Scene*> loaded_;
  std::unique_ptr<Scene> templates_;
  Scene* creation_ = nullptr;

  std::vector<Behaviour*> behaviours_;  // registered (woken) behaviours; null slots compacted
  std::vector<Behaviour*> ticking_;     // those of them with frame calls, in the same order
  bool behavioursDirty_ = false;
  std::vector<Ref<Behaviour>> pendingStarts_;
  std::vector<Ref<GameObject>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<std::unique_ptr<RoutineTask>> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<Invocation> invokes_;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
  Engine* previous_ = nullptr;
};

}  // namespace parkade
