/*
 * Saves one value per animated property and writes them all back on request. Entries are matched
 * by path, property and name, so clips that move the same property share the value captured first.
 * Capture therefore has to run before an animation writes.
 */
#include "platform/anim/AnimationPose.h"

#include <algorithm>

#include "platform/anim/AnimationBinding.h"

namespace parkade {

bool AnimationPose::Has(const AnimationTrack& track) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.binding.path == track.path && e.binding.property == track.property &&
           e.binding.name == track.name;
  });
}

void AnimationPose::Capture(GameObject& root, const AnimationTrack& track) {
  if (Has(track)) return;
  GameObject* target = AnimationBinding::Target(root, track.path);
  if (!target) return;
  const glm::vec4 value = AnimationBinding::Read(*target, track).value_or(track.Sample(0.0f));
  entries_.push_back({AnimationTrack{track.path, track.property, track.name, {}}, value});
}

// Paths are resolved afresh, so a target that no longer exists is skipped.
void AnimationPose::Restore(GameObject& root) const {
  for (const Entry& e : entries_)
    if (GameObject* target = AnimationBinding::Target(root, e.binding.path))
      AnimationBinding::Restore(*target, e.binding, e.value);
}

}  // namespace parkade
