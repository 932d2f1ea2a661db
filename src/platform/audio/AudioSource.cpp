/*
 * Holds at most one main voice and a list of one-shots, each with its own clock, and mirrors them
 * to the backend of the system they started in. Play and PlayOneShot adopt the current system,
 * record the play, then start a voice, which puts the source on that system's list. From there
 * Advance moves the clocks and decides when a clip ends. Without a system the voices still exist,
 * but with id 0, so the backend calls are skipped.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/GameObject.h"

namespace parkade {

AudioSource::~AudioSource() {
  if (state_->main) EndVoice(*state_->main);
  for (Voice& v : state_->shots) EndVoice(v);
}

AudioSource::Voice AudioSource::StartVoice(const AudioClipRef& what, bool looping, float scale) {
  Voice v{what, 0.0, scale, looping, false, 0, 0.0f};
  // The gain is remembered as sent, so Advance calls the backend only after a change. Volume 0.5
  // with scale 0.5 starts at 0.25.
  v.sentGain = std::clamp(volume, 0.0f, 1.0f) * scale;
  if (AudioSystem* s = state_->system) {
    v.id = s->backend().Start(what, looping, v.sentGain);
    s->Track(*this);
  }
  return v;
}

// Clearing the id makes a second call on the same voice do nothing.
void AudioSource::EndVoice(Voice& v) {
  if (v.id && state_->system) state_->system->backend().Stop(v.id);
  v.id = 0;
}

std::string AudioSource::playLabel() const {
  if (!label.empty() || !attached()) return label;
  return gameObject().name();
}

void AudioSource::UseCurrentSystem() {
  AudioSystem* now = AudioSystem::Current();
  // Stop has to run before the pointer changes, because the voice ids belong to the old system's
  // backend.
  if (now != state_->system && state_->system) Stop();  // a source carried into another session
  state_->system = now;
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  if (state_->main) EndVoice(*state_->main);
  state_->main.reset();
  UseCurrentSystem();
  // A play without a clip is silent but still a play the game asked for.
  if (state_->system) state_->system->RecordPlay(playLabel());
  if (clip) state_->main = StartVoice(clip, loop, 1.0f);
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  UseCurrentSystem();
  if (state_->system) state_->system->RecordPlay(playLabel());
  // A negative scale is raised to 0, so the shot runs silently.
  state_->shots.push_back(StartVoice(oneShot, false, std::max(volumeScale, 0.0f)));
}

// Touches only the voices that exist now; a one-shot started afterwards is not paused.
void AudioSource::SetPaused(bool paused) {
  auto apply = [&](Voice& v) {
    if (v.paused == paused) return;
    v.paused = paused;
    if (v.id && state_->system) state_->system->backend().SetPaused(v.id, paused);
  };
  if (state_->main) apply(*state_->main);
  for (Voice& v : state_->shots) apply(v);
}

void AudioSource::Pause() { SetPaused(true); }
void AudioSource::UnPause() { SetPaused(false); }

void AudioSource::Stop() {
  if (state_->main) EndVoice(*state_->main);
  state_->main.reset();
  for (Voice& v : state_->shots) EndVoice(v);
  state_->shots.clear();
}

bool AudioSource::isPlaying() const { return state_->main && !state_->main->paused; }
bool AudioSource::isPaused() const { return state_->main && state_->main->paused; }
float AudioSource::time() const { return state_->main ? static_cast<float>(state_->main->time) : 0.0f; }
VoiceId AudioSource::voice() const { return state_->main ? state_->main->id : 0; }

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Advance(double dt) {
  const float gain = std::clamp(volume, 0.0f, 1.0f);
  // True when the voice ran out and is finished.
  auto step = [&](Voice& v) {
    if (!v.paused) {
      v.time += dt;
      const double length = v.clip->length();
      if (v.time >= length) {
        // A looping clip of zero length ends too, since fmod by 0 would turn its time into NaN.
        if (!v.loop || length <= 0.0) {
          EndVoice(v);
          return true;
        }
        // Keeps the overshoot: in a 1.0 s loop, 0.95 plus a step of 0.1 goes on from 0.05.
        v.time = std::fmod(v.time, length);
      }
    }
    const float want = gain * v.scale;
    if (want != v.sentGain && v.id && state_->system) state_->system->backend().SetGain(v.id, want);
    v.sentGain = want;
    return false;
  };
  if (state_->main && step(*state_->main)) state_->main.reset();
  // erase_if calls the predicate once per element, so each shot's clock moves on once per call.
  std::erase_if(state_->shots, step);
}

}  // namespace parkade
