#pragma once
// AnimationClip: shared animation data — tracks of keyframes and events at clip times.
// Build one as a descriptor and pass it through AnimationClip::Make, which sorts the keys and
// events and, when length is 0, takes the length from the last key or event:
//   auto lift = AnimationClip::Make({.name = "Lift", .length = 3.0f,
//       .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
//                   .keys = {{0.0f, glm::vec3(0, 0, 0)}, {3.0f, glm::vec3(0, 4, 0)}}}},
//       .events = {{3.0f, "AnimatorHandler.Uperleft_fun"}}});
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/scene/Operations.h"

namespace parkade {

// At `time` the clip calls the named operation "Class.Op" with `args` (see Animator for the
// component it acts on).
struct AnimationEvent {
  float time = 0.0f;
  std::string operation{};
  Args args{};
};

class AnimationClip;
using AnimationClipRef = std::shared_ptr<const AnimationClip>;

class AnimationClip {
 public:
  std::string name{};
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks{};
  std::vector<AnimationEvent> events{};  // sorted by time

  static AnimationClipRef Make(AnimationClip clip);

  // The clip's own time for a time since its start: wrapped for loops, clamped otherwise.
  float LocalTime(double sinceStart) const;
};

}  // namespace parkade
