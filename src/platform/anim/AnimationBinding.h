#pragma once
// AnimationBinding: where a track's value goes — finding the target object below the
// animator and writing (or reading back) the animated property on it.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

#include "platform/anim/AnimationTrack.h"

namespace parkade {

class GameObject;

class AnimationBinding {
 public:
  // The object at `path` below `root` ("" is root itself), or nullptr.
  static GameObject* Target(GameObject& root, std::string_view path);
  static void Write(GameObject& target, const AnimationTrack& track, const glm::vec4& value);
  // The property's current value where it can be read back. Component colours and floats
  // are write-only, so they read as nothing. A rotation reads as its quaternion (x, y, z, w).
  static std::optional<glm::vec4> Read(const GameObject& target, const AnimationTrack& track);
  // Puts back a value that Read returned.
  static void Restore(GameObject& target, const AnimationTrack& track, const glm::vec4& value);
};

}  // namespace parkade
