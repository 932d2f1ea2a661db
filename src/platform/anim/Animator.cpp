/*
 * Plays clips as a state machine: Update scales the frame time, Advance moves the state clock,
 * PoseAt writes the tracks and FireEvents calls the operations whose times were passed. A written
 * track or a fired event can call back into the same animator. Enter, Rebind and OnDisable
 * therefore bump a generation number, and the loops compare it after each step and stop once it
 * has moved on. State time keeps growing across loops, so the events due are those in the interval
 * from firedUpTo to the new time.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/anim/AnimationBinding.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "platform/scene/Time.h"

namespace parkade {

namespace {
// Firing starts just before time 0 so that events at 0 fire on the first update.
constexpr double kBeforeStart = -1e-6;
// A frame never runs more passes of a very short loop than this.
constexpr int kMaxPassesPerUpdate = 64;
}  // namespace

Animator& Animator::AddState(std::string name, AnimationClipRef clip, float stateSpeed) {
  states.push_back({std::move(name), std::move(clip), stateSpeed});
  return *this;
}

Animator& Animator::AddTransition(std::string from, std::string trigger, std::string to) {
  transitions.push_back({std::move(from), std::move(trigger), std::move(to)});
  return *this;
}

int Animator::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

// An unknown defaultState falls back to the first state; -1 means there are no states.
int Animator::DefaultIndex() const {
  if (states.empty()) return -1;
  const int i = defaultState.empty() ? 0 : FindState(defaultState);
  return i < 0 ? 0 : i;
}

const AnimationClip* Animator::CurrentClip() const {
  // The states vector is public and may have shrunk since the index was stored.
  if (rt_->state < 0 || rt_->state >= static_cast<int>(states.size())) return nullptr;
  return states[rt_->state].clip.get();
}

void Animator::RecordRestPose() {
  // Covers the clips of every state, not just the one being entered, so that Rebind can also undo
  // states played later.
  for (const AnimatorState& s : states)
    if (s.clip)
      for (const AnimationTrack& t : s.clip->tracks) rt_->pose.Capture(gameObject(), t);
  rt_->recorded = true;
}

void Animator::Enter(int state) {
  // Bumped before posing: PoseAt below takes the new number as its baseline, while loops further
  // up the stack hold the old one and stop.
  ++rt_->generation;
  rt_->state = state;
  rt_->time = 0.0;
  rt_->firedUpTo = kBeforeStart;
  // Has to precede PoseAt, or the animated values would be saved as the rest pose.
  RecordRestPose();  // states added since the first run get their rest values too
  PoseAt(0.0);
}

void Animator::OnEnable() {
  // Set before Enter, because posing may switch this animator off again and a later assignment
  // would undo that.
  rt_->running = true;
  if (!states.empty()) Enter(DefaultIndex());
}

void Animator::OnDisable() {
  rt_->running = false;
  ++rt_->generation;
}

// A transition from the current state wins over one from any state, wherever they stand in the
// list; within each kind the first match counts.
void Animator::SetTrigger(std::string_view trigger) {
  if (!rt_->running || rt_->state < 0) return;
  const std::string& current = states[rt_->state].name;
  const AnimatorTransition* any = nullptr;
  for (const AnimatorTransition& t : transitions) {
    if (t.trigger != trigger) continue;
    if (t.from == current) {
      Play(t.to);
      return;
    }
    if (t.from.empty() && !any) any = &t;
  }
  if (any) Play(any->to);
}

bool Animator::Play(std::string_view state) {
  const int i = FindState(state);
  if (!rt_->running || i < 0) return false;
  Enter(i);
  return true;
}

void Animator::Rebind() {
  ++rt_->generation;
  // The clip is not sampled here, so the rest pose shows until the next Update poses the default
  // state.
  if (rt_->recorded) rt_->pose.Restore(gameObject());
  rt_->state = DefaultIndex();
  rt_->time = 0.0;
  rt_->firedUpTo = kBeforeStart;
}

bool Animator::IsPlaying() const {
  const AnimationClip* clip = CurrentClip();
  return rt_->running && clip && (clip->loop || rt_->time < clip->length);
}

std::string Animator::currentState() const {
  return rt_->state < 0 || rt_->state >= static_cast<int>(states.size()) ? std::string()
                                                                         : states[rt_->state].name;
}

float Animator::normalizedTime() const {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return 0.0f;
  // A clip without length counts as finished.
  if (clip->length <= 0.0f) return 1.0f;
  return static_cast<float>(rt_->time / clip->length);
}

void Animator::Update() {
  if (!rt_->running) return;
  if (rt_->state < 0) {
    if (states.empty()) return;
    Enter(DefaultIndex());  // states were added after the animator was enabled
  }
  const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                  : Time::deltaTime();
  // Both speeds are held at 0 or above, so the clock cannot run backwards over events already
  // fired. A frame of 0.02 s at speed 2 and state speed 0.5 advances 0.02 s.
  Advance(static_cast<double>(dt) * std::max(speed, 0.0f) * std::max(states[rt_->state].speed, 0.0f));
}

void Animator::Advance(double dt) {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  double next = rt_->time + dt;
  // Once the clock rests at the end, later updates give FireEvents an empty interval, so the final
  // events don't repeat.
  if (!clip->loop) next = std::min(next, static_cast<double>(clip->length));
  const double from = rt_->firedUpTo;
  rt_->time = next;
  const unsigned generation = rt_->generation;
  PoseAt(next);
  if (rt_->generation != generation) return;  // an Active track switched this animator off
  FireEvents(from, next);
}

void Animator::PoseAt(double time) {
  const AnimationClip* clip = CurrentClip();
  if (!clip) return;
  const float local = clip->LocalTime(time);
  // A loop that lands exactly on a pass boundary shows the end of the pass just played.
  const bool atPassEnd = clip->loop && time > 0.0 && local == 0.0f;
  // With length 2, time 4 wraps to 0 but is sampled at 2.
  const float t = atPassEnd ? clip->length : local;
  const unsigned generation = rt_->generation;
  for (const AnimationTrack& track : clip->tracks) {
    if (GameObject* target = AnimationBinding::Target(gameObject(), track.path))
      AnimationBinding::Write(*target, track, track.Sample(t));
    // Going on would write the rest of this clip over the pose of a state entered meanwhile.
    if (rt_->generation != generation) return;
  }
}

void Animator::FireEvents(double from, double to) {
  const AnimationClip* clip = CurrentClip();
  if (!clip || clip->events.empty() || to <= from) return;
  // Stored before any event fires: an event that restarts a state resets this mark, and a later
  // store would overwrite the reset.
  rt_->firedUpTo = to;
  const double length = clip->length;
  if (!clip->loop || length <= 0.0) {
    for (const AnimationEvent& e : clip->events) {
      // The interval excludes from and includes to, so an event exactly on a frame's end fires
      // once.
      if (e.time <= from || e.time > to) continue;
      const unsigned generation = rt_->generation;
      Fire(e);
      if (rt_->generation != generation) return;
    }
    return;
  }
  // At the start, from lies just below 0 and its floor is -1, hence the clamp to pass 0.
  const int firstPass = std::max(0, static_cast<int>(std::floor(from / length)));
  // With length 0.25, a step from 0 to 20 spans passes 0 to 80, but only 0 to 63 run. The events
  // of the others are dropped, since firedUpTo is already at the end.
  const int lastPass = std::min(static_cast<int>(std::floor(to / length)), firstPass + kMaxPassesPerUpdate - 1);
  for (int pass = firstPass; pass <= lastPass; ++pass) {
    for (const AnimationEvent& e : clip->events) {
      // With length 2, an event at 0.5 falls due at 2.5 in pass 1.
      const double at = pass * length + e.time;
      if (at <= from || at > to) continue;
      const unsigned generation = rt_->generation;
      Fire(e);
      if (rt_->generation != generation) return;
    }
  }
}

void Animator::Fire(const AnimationEvent& e) {
  const std::string_view op = e.operation;
  // "Door.Open" gives "Door"; a name without a dot is used whole.
  const std::string_view cls = op.substr(0, op.find('.'));
  Component* target = nullptr;
  // The nearest object wins, starting with the animator's own.
  for (GameObject* g = &gameObject(); g && !target; g = g->parent()) target = g->GetComponentByTypeName(cls);
  if (!target) target = Operations::FindTarget(cls);
  if (!target) {
    std::fprintf(stderr, "animation event %s on '%s': no %.*s to call\n", e.operation.c_str(),
                 gameObject().name().c_str(), static_cast<int>(cls.size()), cls.data());
    return;
  }
  Operations::Call(*target, e.operation, e.args);
}

}  // namespace parkade
