#pragma once
// AudioClip: shared sound data — 16-bit samples, mono or stereo (interleaved), at a sample
// rate. Clips are immutable once made and shared by every source that plays them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace parkade {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  std::string name{};
  int sampleRate = 22050;
  int channels = 1;  // 1 mono, 2 stereo
  std::vector<std::int16_t> samples{};

  static AudioClipRef Make(AudioClip clip) { return std::make_shared<const AudioClip>(std::move(clip)); }

  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace parkade
