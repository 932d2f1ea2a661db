/*
 * Evaluates a track by finding the two keys around a time and blending them with the earlier key's
 * easing.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

namespace parkade {

glm::vec4 AnimationTrack::Sample(float t) const {
  if (keys.empty()) return glm::vec4(0.0f);
  // The two end checks leave t between the outer keys, so the search below has a key on either
  // side.
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // First key strictly after t; the segment runs from the key before it.
  const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                     [](float time, const Keyframe& k) { return time < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  const bool steps = property == AnimatedProperty::Active || a.ease == KeyEase::Step;
  if (steps) return a.value;
  float u = (t - a.time) / (b.time - a.time);
  // For example, u = 0.25 becomes 0.15625.
  if (a.ease == KeyEase::EaseInOut) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

}  // namespace parkade
