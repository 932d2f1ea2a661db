#pragma once
// SdlMixerBackend: plays voices on SDL_mixer channels. Each voice owns one channel from
// start to stop, so a channel whose clip ran out on the device is never handed to another
// voice behind the system's back. Clips are converted to the device format once and cached.
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace parkade {

class SdlMixerBackend : public AudioBackend {
 public:
  // Opens the default audio device; nullptr, with the reason in `error`, when it cannot.
  static std::unique_ptr<SdlMixerBackend> Open(std::string* error);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  const char* name() const override { return "SDL_mixer"; }
  VoiceId Start(const AudioClipRef& clip, bool loop, float gain) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void SetListenerVolume(float volume) override;
  float EffectiveGain(VoiceId voice) const override;
  std::size_t voiceCount() const override { return voices_.size(); }

 private:
  SdlMixerBackend() = default;
  struct Converted {
    AudioClipRef clip;  // keeps the cache key alive
    std::vector<unsigned char> data;
    Mix_Chunk* chunk = nullptr;
  };
  struct Voice {
    int channel = -1;
    float gain = 1.0f;
    bool paused = false;
  };
  Mix_Chunk* ChunkFor(const AudioClipRef& clip);
  int TakeChannel();

  std::unordered_map<const AudioClip*, Converted> chunks_;
  std::unordered_map<VoiceId, Voice> voices_;
  std::vector<bool> channelTaken_;
  VoiceId next_ = 1;
  float listener_ = 1.0f;
  int frequency_ = 0;
  unsigned short format_ = 0;
  int deviceChannels_ = 0;
};

}  // namespace parkade
