/*
 * Uses the current AudioSystem's listener volume, or a process-wide value when there is none; the
 * two are separate, and neither is copied to the other.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"

namespace parkade {

namespace {
float g_withoutSystem = 1.0f;
}  // namespace

float AudioListener::volume() {
  const AudioSystem* s = AudioSystem::Current();
  return s ? s->listenerVolume() : g_withoutSystem;
}

void AudioListener::set_volume(float volume) {
  if (AudioSystem* s = AudioSystem::Current())
    s->set_listenerVolume(volume);
  else
    g_withoutSystem = std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace parkade
