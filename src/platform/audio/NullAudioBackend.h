#pragma once
// NullAudioBackend: the silent backend of headless sessions and of windowed ones without an
// audio device. It keeps every voice's gain and pause state so tests can read what a
// listener would hear.
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

namespace parkade {

class NullAudioBackend : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  VoiceId Start(const AudioClipRef& clip, bool loop, float gain) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void SetListenerVolume(float volume) override { listener_ = volume; }
  float EffectiveGain(VoiceId voice) const override;
  std::size_t voiceCount() const override { return voices_.size(); }

 private:
  struct Voice {
    AudioClipRef clip;
    bool loop = false;
    float gain = 1.0f;
    bool paused = false;
  };
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  float listener_ = 1.0f;
};

}  // namespace parkade
