#pragma once
// AudioBackend: what actually makes the sound. AudioSystem keeps the playback clock of every
// source and tells the backend when a voice starts, changes gain, pauses and stops; the
// backend never decides on its own when a voice ends.
#include <cstdint>

#include "platform/audio/AudioClip.h"

namespace parkade {

using VoiceId = std::uint64_t;  // 0 = no voice

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  // Starts the clip from its beginning at `gain` (0..1, before the listener volume).
  // Returns 0 when the voice could not start.
  virtual VoiceId Start(const AudioClipRef& clip, bool loop, float gain) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetListenerVolume(float volume) = 0;
  // What the listener hears of a voice: its gain times the listener volume; 0 while paused
  // and for voices that are not playing.
  virtual float EffectiveGain(VoiceId voice) const = 0;
  virtual std::size_t voiceCount() const = 0;
};

}  // namespace parkade
