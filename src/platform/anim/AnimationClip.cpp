/*
 * Turns a clip descriptor into shared read-only data and maps time since the start to clip time.
 * Make's sorting is what lets track sampling use a binary search and events fire in time order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace parkade {

AnimationClipRef AnimationClip::Make(AnimationClip clip) {
  float last = 0.0f;
  for (AnimationTrack& t : clip.tracks) {
    // Stable, so two keys at one time keep their written order and form a jump from the first
    // value to the second.
    std::stable_sort(t.keys.begin(), t.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    last = std::max(last, t.lastKeyTime());
  }
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  if (!clip.events.empty()) last = std::max(last, clip.events.back().time);
  if (clip.length <= 0.0f) clip.length = last;
  return std::make_shared<const AnimationClip>(std::move(clip));
}

float AnimationClip::LocalTime(double sinceStart) const {
  if (length <= 0.0f) return 0.0f;
  if (!loop) return static_cast<float>(std::clamp(sinceStart, 0.0, static_cast<double>(length)));
  // With length 3, 7.5 gives 1.5 and 6 gives 0.
  return static_cast<float>(std::fmod(std::max(sinceStart, 0.0), static_cast<double>(length)));
}

}  // namespace parkade
