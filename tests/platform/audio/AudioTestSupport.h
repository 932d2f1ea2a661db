#pragma once
// Shared pieces of the audio tests: an engine with the recording audio service and plain
// test clips of exact lengths.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Engine.h"

namespace parkade::test {

inline constexpr float kStep = 1.0f / 16.0f;  // exact in binary, so times compare exactly

// A clip of `seconds` of a quiet square wave at 22050 Hz.
inline AudioClipRef TestClip(std::string name, double seconds) {
  AudioClip c;
  c.name = std::move(name);
  c.samples.resize(static_cast<std::size_t>(seconds * c.sampleRate));
  for (std::size_t i = 0; i < c.samples.size(); ++i) c.samples[i] = (i / 50) % 2 ? 1000 : -1000;
  return AudioClip::Make(std::move(c));
}

class AudioEngine {
 public:
  AudioEngine() : audio(engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()))) {}
  void RunFor(double seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) engine.RunFrame(kStep);
  }
  Engine engine;
  AudioSystem* audio;
};

}  // namespace parkade::test
