/*
 * Connects a behaviour to the current engine, which holds the routines, delayed calls and
 * lifecycle state; what is kept here is the enabled flag and the rule for when changing it
 * triggers a lifecycle call.
 */
#include "platform/scene/Behaviour.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace parkade {

// Engine shutdown clears registered_ before it drops the scenes, so behaviours freed then do not
// call back into it.
Behaviour::~Behaviour() {
  if (registered_ && Engine::HasCurrent()) Engine::Current().Forget(*this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && attached() && gameObject().activeInHierarchy();
}

void Behaviour::set_enabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is stored even when no call follows; BehaviourActivated reads it once the object
  // becomes active.
  if (!attached() || !gameObject().activeInHierarchy()) return;
  Scene* s = gameObject().scene();
  if (!s || !s->live()) return;
  if (on)
    Engine::Current().BehaviourActivated(*this);
  else
    Engine::Current().BehaviourDeactivated(*this, false);
}

RoutineId Behaviour::StartCoroutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}
void Behaviour::StopCoroutine(RoutineId id) { Engine::Current().StopRoutine(id); }
void Behaviour::StopAllCoroutines() { Engine::Current().StopRoutines(*this); }

void Behaviour::Invoke(std::string_view name, float seconds) {
  Engine::Current().AddInvoke(*this, std::string(name), seconds, 0.0f);
}
void Behaviour::InvokeRepeating(std::string_view name, float seconds, float repeatRate) {
  Engine::Current().AddInvoke(*this, std::string(name), seconds, repeatRate);
}
// The empty name matches every delayed call of this behaviour.
void Behaviour::CancelInvoke() { Engine::Current().CancelInvokes(*this, ""); }
void Behaviour::CancelInvoke(std::string_view name) { Engine::Current().CancelInvokes(*this, name); }
bool Behaviour::IsInvoking(std::string_view name) const {
  return Engine::Current().IsInvoking(*this, name);
}

}  // namespace parkade
