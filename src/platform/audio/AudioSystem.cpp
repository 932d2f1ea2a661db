/*
 * Walks the sources that hold voices once a frame. A source joins through Track when it starts a
 * voice and leaves in Advance after its voices are gone, so a stopped source stays listed until
 * then.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Time.h"

namespace parkade {

AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
  backend_->SetListenerVolume(listener_);
}

AudioSystem::~AudioSystem() {
  // Sources that outlive the system must not reach its backend any more.
  for (auto& r : sources_)
    if (AudioSource* s = r.get(); s && s->state_->system == this) s->Detach();
}

AudioSystem* AudioSystem::Current() {
  return Engine::HasCurrent() ? Engine::Current().GetSystem<AudioSystem>() : nullptr;
}

void AudioSystem::BeginFrame() { Advance(Time::unscaledDeltaTime()); }

void AudioSystem::Advance(double seconds) {
  // Advancing never starts voices, so the list only shrinks while we walk it.
  for (auto& r : sources_)
    if (AudioSource* s = r.get()) s->Advance(seconds);
  // A paused source still has voices, so it stays on the list.
  std::erase_if(sources_, [](const Ref<AudioSource>& r) { return !r || !r->hasVoices(); });
}

void AudioSystem::set_listenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  backend_->SetListenerVolume(listener_);
}

// Voice id 0 means no main voice in the backend, so it is answered here without asking.
float AudioSystem::EffectiveGain(const AudioSource& source) const {
  const VoiceId v = source.voice();
  return v ? backend_->EffectiveGain(v) : 0.0f;
}

// One entry per source, however many voices it starts; a second entry would advance its clocks
// twice a frame.
void AudioSystem::Track(AudioSource& source) {
  const bool known = std::any_of(sources_.begin(), sources_.end(),
                                 [&](const Ref<AudioSource>& r) { return r.get() == &source; });
  if (!known) sources_.emplace_back(&source);
}

}  // namespace parkade
