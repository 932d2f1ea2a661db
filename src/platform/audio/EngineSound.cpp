/*
 * Keeps two looping sources running together and changes only their volumes. Awake finds or adds
 * them, OnEnable starts them, and Mix turns the load into two volumes that each source passes on
 * when it is next advanced.
 */
#include "platform/audio/EngineSound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/GameObject.h"

namespace parkade {

AudioSource* EngineSound::SourceFor(const char* clipName) {
  // A copy of a car that already ran carries its sources with it.
  for (AudioSource* s : gameObject().GetComponents<AudioSource>())
    if (s->clip && s->clip->name == clipName) return s;
  auto* s = gameObject().AddComponent<AudioSource>();
  s->clip = SoundLibrary::Get(clipName);
  s->loop = true;
  s->label = clipName;
  return s;
}

void EngineSound::Awake() {
  idle_ = SourceFor(SoundLibrary::kEngineLoop);
  pulling_ = SourceFor(SoundLibrary::kEngineHigh);
}

void EngineSound::OnEnable() {
  // Mix comes before Play because a voice takes its starting gain from the source's volume.
  Mix();
  for (AudioSource* s : {idle_.get(), pulling_.get()})
    if (s && !s->isPlaying()) s->Play();
}

void EngineSound::OnDisable() {
  for (AudioSource* s : {idle_.get(), pulling_.get()})
    if (s) s->Stop();
}

// Mixing every frame lets a direct change to the public `volume` take effect.
void EngineSound::Update() { Mix(); }

void EngineSound::set_load(float load) {
  load_ = std::clamp(load, 0.0f, 1.0f);
  Mix();
}

void EngineSound::Mix() {
  // The load spans a quarter circle, so the squares of the two volumes keep a constant sum. At
  // load 0.5 and volume 0.6, each is about 0.424.
  const float angle = load_ * std::numbers::pi_v<float> / 2.0f;
  if (AudioSource* s = idle_.get()) s->volume = volume * std::cos(angle);
  if (AudioSource* s = pulling_.get()) s->volume = volume * std::sin(angle);
}

}  // namespace parkade
