#pragma once
// Shared pieces of the animation tests: frame stepping in exact binary fractions, clip
// builders, and a component whose operations animation events call.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"

namespace parkade::test {

inline constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so clip times land on keys

inline void RunSeconds(Engine& engine, double seconds, float dt = kStep) {
  const int frames = static_cast<int>(seconds / dt + 0.5);
  for (int i = 0; i < frames; ++i) engine.RunFrame(dt);
}

// Moves its target from y = 0 to y = `rise` over `length` seconds.
inline AnimationClipRef RiseClip(std::string name, float length, float rise, bool loop = false,
                                 std::vector<AnimationEvent> events = {}, std::string path = "") {
  return AnimationClip::Make({.name = std::move(name),
                              .length = length,
                              .loop = loop,
                              .tracks = {{.path = std::move(path),
                                          .property = AnimatedProperty::LocalPosition,
                                          .keys = {{0.0f, glm::vec3(0.0f)}, {length, glm::vec3(0.0f, rise, 0.0f)}}}},
                              .events = std::move(events)});
}

// Configures an animator while it is disabled, then enables it, as scene content does.
template <class Fn>
Animator* AddAnimator(GameObject* g, Fn&& configure, bool enable = true) {
  auto* a = g->AddComponent<Animator>();
  a->set_enabled(false);
  configure(*a);
  a->set_enabled(enable);
  return a;
}

// Counts the calls that animation events make, with the argument of each.
class EventProbe : public Behaviour {
  PARKADE_COMPONENT(EventProbe)
 public:
  std::vector<std::string> calls;
  Ref<Animator> disableOnHit;
  void Hit(std::string arg) {
    calls.push_back(arg);
    if (Animator* a = disableOnHit.get()) a->set_enabled(false);
  }
  static void Register() {
    static const bool once = [] {
      Operations::Register<EventProbe>("Hit", &EventProbe::Hit);
      return true;
    }();
    (void)once;
  }
};

}  // namespace parkade::test
