#pragma once
// Synth: the few building blocks the game's sounds are made of — enveloped tones, filtered
// noise and a final conversion to a clip. Everything is deterministic (noise comes from a
// seeded generator of its own), so a sound is the same on every run.
//
// Loops are rendered on a circular buffer: a note that runs past the end continues from the
// start, so the last sample leads into the first exactly as any two neighbours do.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace parkade {

enum class Wave { Sine, Triangle, SoftSquare, Saw };

struct Tone {
  double start = 0.0;    // seconds
  double length = 0.1;   // seconds, release included
  double freq = 440.0;   // Hz at the start
  double freqEnd = 0.0;  // Hz at the end (0 = no glide)
  float amp = 0.5f;
  Wave wave = Wave::Sine;
  double attack = 0.005;   // seconds to full level
  double release = 0.05;   // seconds fading out at the end
  double decay = 0.0;      // per-second exponential decay after the attack (bells, plucks)
  double tremolo = 0.0;    // Hz of a gentle level wobble (0 = none)
};

struct Noise {
  double start = 0.0;
  double length = 0.1;
  float amp = 0.3f;
  double lowpass = 4000.0;  // Hz, one-pole
  double highpass = 0.0;    // Hz, one-pole (0 = none)
  double attack = 0.002;
  double release = 0.05;
  double decay = 0.0;
  std::uint32_t seed = 1;
};

class Synth {
 public:
  static constexpr int kRate = 22050;

  explicit Synth(double seconds, bool loop = false);

  void Add(const Tone& t);
  void Add(const Noise& n);
  // A steady periodic hum for engine loops: harmonics of `fundamental` (which must fit a
  // whole number of cycles in the buffer for a seamless loop) with 1/k² fall-off, amplitude-
  // pulsed at `pulseHz`.
  void AddHarmonics(double fundamental, int harmonics, float amp, double pulseHz, float pulseDepth);
  // A noise bed over the whole loop: two layers that fade in and out half a loop apart, so
  // neither has an edge at the loop point.
  void AddNoiseBed(float amp, double lowpass, std::uint32_t seed);

  std::size_t size() const { return buffer_.size(); }
  const std::vector<float>& samples() const { return buffer_; }
  // Scales the peak to `peak` (0..1 of full scale) and makes a mono clip.
  AudioClipRef ToClip(std::string name, float peak) const;

 private:
  // The sample at `start` seconds (wrapped for loops; may lie outside a one-shot clip), and
  // the step to the next one: false past the end of a one-shot clip.
  long FirstIndex(double start) const;
  bool NextIndex(long& i) const;
  std::vector<float> buffer_;
  bool loop_;
};

}  // namespace parkade
