#pragma once
// AnimationPose: the values an animator's tracks held before it first moved them, so that a
// rewind can put every animated property back. Write-only properties (component colours and
// floats) cannot be read, so their rest value is their track's value at clip time 0.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/AnimationTrack.h"

namespace parkade {

class GameObject;

class AnimationPose {
 public:
  // Records the property the track animates, unless it is already recorded. A target that
  // does not exist (yet) is skipped and may be recorded by a later call.
  void Capture(GameObject& root, const AnimationTrack& track);
  void Restore(GameObject& root) const;
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    AnimationTrack binding;  // path, property and name; no keys
    glm::vec4 value;
  };
  bool Has(const AnimationTrack& track) const;
  std::vector<Entry> entries_;
};

}  // namespace parkade
