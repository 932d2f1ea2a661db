#pragma once
// Behaviour: a component with an enabled flag and the engine's lifecycle calls.
//
// Engine order within one frame (see Engine::RunFrame):
//   Awake     once, when the object is first active (for a loaded scene: all Awakes, then Starts)
//   OnEnable  after Awake and whenever the behaviour becomes active-and-enabled again
//   Start     once, before the first FixedUpdate/Update after it became active-and-enabled
//   FixedUpdate, physics callbacks   each physics step (0.02 s of scaled time)
//   LateFixedUpdate  each physics step, once the step and its contact callbacks are done
//   Update, routines, delayed calls, LateUpdate   each frame
//   OnDisable when it stops being active-and-enabled; OnDestroy when destroyed
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace parkade {

struct Collision;
class Collider;

class Behaviour : public Component {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_), frameCalls_(other.frameCalls_) {}
  ~Behaviour() override;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on);
  bool isActiveAndEnabled() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void LateFixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // Runs the routine at once up to its first wait; it then resumes as its waits end.
  // It ends when this behaviour's object is destroyed or deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Calls the operation registered as "<ThisClass>.<name>" after `seconds` of scaled time.
  void Invoke(std::string_view name, float seconds);
  void InvokeRepeating(std::string_view name, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(std::string_view name);
  bool IsInvoking(std::string_view name) const;

 protected:
  // For a behaviour that overrides none of FixedUpdate, LateFixedUpdate, Update and
  // LateUpdate (renderers, colliders, bodies): the engine then skips it in those passes, which
  // matters in scenes of many thousand objects.
  void SkipFrameCalls() { frameCalls_ = false; }

 private:
  friend class Engine;
  friend class GameObject;
  bool enabled_ = true;
  bool frameCalls_ = true;
  // Engine bookkeeping, never copied.
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;
  bool registered_ = false;
  std::size_t slot_ = 0;  // index in the engine's behaviour list while registered
  std::size_t tickSlot_ = 0;  // and in its list of those with frame calls
};

}  // namespace parkade
