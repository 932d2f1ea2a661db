#pragma once
// AudioSource: plays clips on its object. Playback runs on real (unscaled) time, as a game
// engine's audio does: a time scale of 0 (pause panels) does not freeze sounds; the game
// pauses the sources it wants silent.
//
//   call          main clip                                         one-shots
//   Play()        starts `clip` from 0 (cuts what it was playing),  untouched
//                 loops when `loop` is set (read at this moment)
//   Pause()       holds its position; isPlaying() false             held
//   UnPause()     goes on from the held position                    go on
//   Stop()        ends; time() 0                                    end
//   clip ends     (not looping) ends; time() 0                      each ends by itself
//   PlayOneShot   untouched                                         adds one, at volume × scale
//   OnDisable     as Stop(); playOnAwake plays again on the next OnEnable
//
// Play and PlayOneShot on a source that is not active and enabled do nothing. Every other
// play is recorded (AudioSystem::RecordedPlays), a Play without a clip too, under `label`,
// or the object's name when it is empty.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

class AudioSystem;

class AudioSource : public Behaviour {
  PARKADE_COMPONENT(AudioSource)
 public:
  AudioSource() = default;
  AudioSource(const AudioSource&) = default;  // playback state is not copied (NoCopy)
  ~AudioSource() override;

  AudioClipRef clip;
  float volume = 1.0f;  // 0..1; changes apply to what is playing
  bool loop = false;
  bool playOnAwake = false;
  std::string label;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);

  bool isPlaying() const;  // the main clip, and not paused
  bool isPaused() const;
  float time() const;      // seconds into the main clip
  // The backend voice of the main clip (0 when none); for reading what is heard.
  VoiceId voice() const;
  std::size_t oneShotsPlaying() const { return state_->shots.size(); }
  std::string playLabel() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;
  struct Voice {
    AudioClipRef clip;
    double time = 0.0;
    float scale = 1.0f;
    bool loop = false;
    bool paused = false;
    VoiceId id = 0;
    float sentGain = 0.0f;
  };
  struct State {
    AudioSystem* system = nullptr;
    std::optional<Voice> main;
    std::vector<Voice> shots;
  };

  void UseCurrentSystem();
  Voice StartVoice(const AudioClipRef& what, bool looping, float scale);
  void EndVoice(Voice& v);
  void SetPaused(bool paused);
  // Moves every voice on by `dt` seconds, ends the clips that ran out and hands volume
  // changes to the backend. Called by the audio system each frame.
  void Advance(double dt);
  void Detach() { state_->system = nullptr; }
  bool hasVoices() const { return state_->main.has_value() || !state_->shots.empty(); }

  NoCopy<State> state_;
};

}  // namespace parkade
