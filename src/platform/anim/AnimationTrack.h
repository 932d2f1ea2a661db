#pragma once
// AnimationTrack: the keyframes of one property of one object below an animator.
//
// The target is a path from the animator's object ("" is the object itself, "Door/Panel" a
// grandchild). Every property is stored as a vec4 whatever its width:
//   LocalPosition, LocalScale   xyz
//   LocalEuler                  xyz Euler degrees, interpolated linearly on the angles (no
//                               slerp): a key pair 0° → 350° turns the long way round, so
//                               write 0° → −10° for the short turn
//   Active                      x > 0.5 means active; always steps, never blends
//   Color                       rgba, given to every component of the target through
//                               SetAnimatedColor(name, v) ("color" when name is empty)
//   MaterialColor               rgba of the target's MeshRenderer material (shared: every
//                               object drawn with that material changes with it)
//   Float                       x, given to every component through SetAnimatedFloat(name, v)
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace parkade {

enum class AnimatedProperty { LocalPosition, LocalEuler, LocalScale, Active, Color, MaterialColor, Float };

// How the segment leaving a key reaches the next key.
enum class KeyEase { Linear, EaseInOut, Step };

struct Keyframe {
  float time = 0.0f;
  glm::vec4 value{0.0f};
  KeyEase ease = KeyEase::Linear;

  Keyframe() = default;
  Keyframe(float t, float v, KeyEase e = KeyEase::Linear) : time(t), value(v, 0.0f, 0.0f, 0.0f), ease(e) {}
  Keyframe(float t, const glm::vec3& v, KeyEase e = KeyEase::Linear) : time(t), value(v, 0.0f), ease(e) {}
  Keyframe(float t, const glm::vec4& v, KeyEase e = KeyEase::Linear) : time(t), value(v), ease(e) {}
};

struct AnimationTrack {
  std::string path{};
  AnimatedProperty property = AnimatedProperty::LocalPosition;
  std::string name{};  // the property name of Color and Float tracks
  std::vector<Keyframe> keys{};  // sorted by time (AnimationClip::Make sorts them)

  // The value at clip time t: held before the first key and after the last.
  glm::vec4 Sample(float t) const;
  float lastKeyTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace parkade
