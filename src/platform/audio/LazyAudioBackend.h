#pragma once
// LazyAudioBackend: opens the real backend when the first voice starts. Opening the audio
// device costs a tenth of a second or more (longer where the system probes for a device it
// does not find); a game that starts silent need not pay it before its first screen. The
// listener volume set before then is handed over on opening.
#include <functional>
#include <memory>

#include "platform/audio/AudioBackend.h"

namespace parkade {

class LazyAudioBackend final : public AudioBackend {
 public:
  using Opener = std::function<std::unique_ptr<AudioBackend>()>;
  explicit LazyAudioBackend(Opener open) : open_(std::move(open)) {}

  const char* name() const override { return real_ ? real_->name() : "unopened"; }
  bool opened() const { return real_ != nullptr; }
  VoiceId Start(const AudioClipRef& clip, bool loop, float gain) override;
  // Voices exist only once the device is open; before that there is nothing to change.
  void SetGain(VoiceId voice, float gain) override {
    if (real_) real_->SetGain(voice, gain);
  }
  void SetPaused(VoiceId voice, bool paused) override {
    if (real_) real_->SetPaused(voice, paused);
  }
  void Stop(VoiceId voice) override {
    if (real_) real_->Stop(voice);
  }
  void SetListenerVolume(float volume) override;
  float EffectiveGain(VoiceId voice) const override { return real_ ? real_->EffectiveGain(voice) : 0.0f; }
  std::size_t voiceCount() const override { return real_ ? real_->voiceCount() : 0; }

 private:
  Opener open_;
  std::unique_ptr<AudioBackend> real_;
  float listener_ = 1.0f;
};

}  // namespace parkade
