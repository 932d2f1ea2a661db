#pragma once
// AudioSystem: the audio service of one session. At the start of every frame it moves each
// playing source on by the frame's real (unscaled) time, ends clips that ran out and passes
// volume changes to the backend (SDL_mixer with a device, the null backend without). It
// holds the listener volume and the record of every play, in order, for tests and the
// script driver's `sounds`.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AudioSource;

class AudioSystem : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The audio system of the current engine, or nullptr.
  static AudioSystem* Current();

  AudioBackend& backend() { return *backend_; }
  const AudioBackend& backend() const { return *backend_; }

  void BeginFrame() override;
  void Advance(double seconds);

  float listenerVolume() const { return listener_; }
  void set_listenerVolume(float volume);

  const std::vector<std::string>& RecordedPlays() const { return plays_; }
  void ClearRecordedPlays() { plays_.clear(); }

  // What the listener hears of the source's main clip (0 when it is silent or paused).
  float EffectiveGain(const AudioSource& source) const;
  std::size_t sourcesPlaying() const { return sources_.size(); }

 private:
  friend class AudioSource;
  void Track(AudioSource& source);
  void RecordPlay(std::string label) { plays_.push_back(std::move(label)); }

  std::unique_ptr<AudioBackend> backend_;
  std::vector<Ref<AudioSource>> sources_;  // sources with a voice, in the order they started
  std::vector<std::string> plays_;
  float listener_ = 1.0f;
};

}  // namespace parkade
