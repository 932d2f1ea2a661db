/*
 * The first Start opens the real backend and passes on the remembered listener volume before any
 * voice sounds; later calls go straight through.
 */
#include "platform/audio/LazyAudioBackend.h"

namespace parkade {

VoiceId LazyAudioBackend::Start(const AudioClipRef& clip, bool loop, float gain) {
  if (!real_) {
    real_ = open_();
    real_->SetListenerVolume(listener_);
  }
  return real_->Start(clip, loop, gain);
}

void LazyAudioBackend::SetListenerVolume(float volume) {
  listener_ = volume;
  if (real_) real_->SetListenerVolume(volume);
}

}  // namespace parkade
