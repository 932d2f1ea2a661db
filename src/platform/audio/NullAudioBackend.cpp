/*
 * Tracks voices in a map without playing anything; gain, pause state and listener volume are
 * combined only when EffectiveGain is read. Calls with an unknown id change nothing.
 */
#include "platform/audio/NullAudioBackend.h"

namespace parkade {

VoiceId NullAudioBackend::Start(const AudioClipRef& clip, bool loop, float gain) {
  // Ids count up from 1, so stopping a voice does not free its id for reuse.
  const VoiceId id = next_++;
  voices_[id] = {clip, loop, gain, false};
  return id;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.gain = gain;
}

void NullAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = paused;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

float NullAudioBackend::EffectiveGain(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return 0.0f;
  return it->second.gain * listener_;
}

}  // namespace parkade
