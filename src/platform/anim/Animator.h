#pragma once
// Animator: plays animation clips on its object and the objects below it, as a small state
// machine — named states (each a clip), a default state and transitions fired by triggers.
//
//   call / moment   while running (active and enabled)          while not running
//   OnEnable        first time: record the rest pose; then      —
//                   start the default state from its start
//   OnDisable       stop in place (the pose stays as it is)     —
//   SetTrigger(t)   go to the state t leads to from the current  nothing
//                   state (or from any state); no such
//                   transition: nothing
//   Play(s)         state s from its start; unknown s: nothing   nothing
//   Rebind()        rest pose back; default state from its       rest pose back; default
//                   start, playing on                            state held at its start
//   each Update     advance by dt × speed × state speed (scaled
//                   or unscaled time), pose the targets, fire the
//                   events passed, in order, once per pass
//
// A non-looping state holds its last pose at its end (IsPlaying() turns false). Events call
// "Class.Op" on the first component of that class on this object or its parents, else on
// Operations::FindTarget. An event that changes the animator (Play, a trigger, Rebind,
// disabling) ends the events of that update. The rest pose is what the animated properties
// held when the animator first ran; a template's copy records its own.
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationPose.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

struct AnimatorState {
  std::string name{};
  AnimationClipRef clip{};
  float speed = 1.0f;
};

struct AnimatorTransition {
  std::string from{};  // "" = from any state
  std::string trigger{};
  std::string to{};
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
  PARKADE_COMPONENT(Animator)
 public:
  std::vector<AnimatorState> states;
  std::string defaultState;  // "" = the first state
  std::vector<AnimatorTransition> transitions;
  float speed = 1.0f;  // below 0 counts as 0
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  Animator& AddState(std::string name, AnimationClipRef clip, float stateSpeed = 1.0f);
  Animator& AddTransition(std::string from, std::string trigger, std::string to);

  void SetTrigger(std::string_view trigger);
  bool Play(std::string_view state);
  void Rebind();
  void Rewind() { Rebind(); }

  bool IsPlaying() const;
  // The state playing or held ("" before the animator first ran).
  std::string currentState() const;
  // Time in the current state over its clip length: past 1 for loops (the integer part counts
  // the passes), at most 1 otherwise.
  float normalizedTime() const;
  double stateTime() const { return rt_->time; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Runtime {
    int state = -1;
    double time = 0.0;       // seconds since the state started, across loops
    double firedUpTo = -1.0; // events at or before this state time have fired
    bool running = false;
    bool recorded = false;
    unsigned generation = 0;  // bumped by every change an event could make
    AnimationPose pose;
  };

  int FindState(std::string_view name) const;
  int DefaultIndex() const;
  const AnimationClip* CurrentClip() const;
  void RecordRestPose();
  void Enter(int state);
  void Advance(double dt);
  void PoseAt(double time);
  void FireEvents(double from, double to);
  void Fire(const AnimationEvent& e);

  NoCopy<Runtime> rt_;
};

}  // namespace parkade
