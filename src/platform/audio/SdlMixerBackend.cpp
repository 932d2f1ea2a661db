/*
 * Maps voice ids onto mixer channels. Start fetches a converted chunk, reserves a channel, sets
 * its volume and plays; Stop halts the channel and gives it back. A channel's flag in
 * channelTaken_ and its entry in voices_ must therefore change together. Start returns 0 on
 * failure, while real ids begin at 1, and the other calls ignore ids they do not find.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_mixer.h>

namespace parkade {

namespace {
// The synthesised clips are 22050 Hz; asking the device for that rate (SDL converts for the
// hardware on the mixed stream) keeps each clip's samples as they are, so loops stay seamless.
constexpr int kRate = 22050;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Clamps before scaling to SDL_mixer's integer range of 0 to 128, so a gain of 0.5 becomes 64.
int MixVolume(float gain) { return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    if (error) *error = Mix_GetError();
    // No backend object exists yet, so its destructor cannot undo the subsystem start.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
  Mix_QuerySpec(&b->frequency_, &b->format_, &b->deviceChannels_);
  // Sized from the count the mixer returns, so an index here is also a channel number.
  b->channelTaken_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kFirstChannels)), false);
  return b;
}

SdlMixerBackend::~SdlMixerBackend() {
  // Channels must stop before their chunks go. The sample bytes live in chunks_, which is
  // destroyed after this body, once the device is closed.
  Mix_HaltChannel(-1);
  for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);  // frees the header; we own the data
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClipRef& clip) {
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
  const int bytes = static_cast<int>(clip->samples.size() * sizeof(std::int16_t));
  SDL_AudioCVT cvt;
  // The result is 1 when conversion is needed, 0 when the formats already match and negative when
  // it is impossible.
  const int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels), clip->sampleRate,
                                     format_, static_cast<Uint8>(deviceChannels_), frequency_);
  if (need < 0) return nullptr;
  Converted c;
  c.clip = clip;
  // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
  // the source bytes.
  c.data.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(c.data.data(), clip->samples.data(), static_cast<std::size_t>(bytes));
  int length = bytes;
  if (need == 1) {
    cvt.buf = c.data.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    length = cvt.len_cvt;
  }
  c.data.resize(static_cast<std::size_t>(length));
  // The chunk points into c.data without copying it, so the final resize has to come first.
  c.chunk = Mix_QuickLoad_RAW(c.data.data(), static_cast<Uint32>(length));
  if (!c.chunk) return nullptr;
  Mix_Chunk* chunk = c.chunk;
  // Moving the vector keeps its heap storage, so the chunk's pointer stays valid inside the map.
  chunks_.emplace(clip.get(), std::move(c));
  return chunk;
}

// Takes the lowest free channel. When all are taken the pool doubles, from 32 up to 256, and after
// that the result is -1.
int SdlMixerBackend::TakeChannel() {
  auto it = std::find(channelTaken_.begin(), channelTaken_.end(), false);
  if (it == channelTaken_.end()) {
    const int now = static_cast<int>(channelTaken_.size());
    if (now >= kMostChannels) return -1;
    channelTaken_.resize(static_cast<std::size_t>(Mix_AllocateChannels(now * 2)), false);
    it = channelTaken_.begin() + now;
  }
  *it = true;
  return static_cast<int>(it - channelTaken_.begin());
}

VoiceId SdlMixerBackend::Start(const AudioClipRef& clip, bool loop, float gain) {
  Mix_Chunk* chunk = clip && !clip->samples.empty() ? ChunkFor(clip) : nullptr;
  if (!chunk) return 0;
  const int channel = TakeChannel();
  if (channel < 0) return 0;
  // Set before playing, so the clip does not begin at the volume left by the channel's previous
  // voice.
  Mix_Volume(channel, MixVolume(gain));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    channelTaken_[static_cast<std::size_t>(channel)] = false;
    return 0;
  }
  const VoiceId id = next_++;
  voices_[id] = {channel, gain, false};
  return id;
}

void SdlMixerBackend::SetGain(VoiceId voice, float gain) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.gain = gain;
  Mix_Volume(it->second.channel, MixVolume(gain));
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  if (paused)
    Mix_Pause(it->second.channel);
  else
    Mix_Resume(it->second.channel);
}

void SdlMixerBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Mix_HaltChannel(it->second.channel);
  channelTaken_[static_cast<std::size_t>(it->second.channel)] = false;
  voices_.erase(it);
}

void SdlMixerBackend::SetListenerVolume(float volume) {
  listener_ = std::clamp(volume, 0.0f, 1.0f);
  Mix_MasterVolume(MixVolume(listener_));
}

float SdlMixerBackend::EffectiveGain(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return 0.0f;
  // Uses the same rounded steps as the mixer: gain and listener both at 0.5 give 64 * 64 / 16384 =
  // 0.25.
  return static_cast<float>(MixVolume(it->second.gain) * MixVolume(listener_)) /
         static_cast<float>(MIX_MAX_VOLUME * MIX_MAX_VOLUME);
}

}  // namespace parkade
