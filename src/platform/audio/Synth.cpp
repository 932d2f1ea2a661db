/*
 * Sums tones and noise into a mono float buffer, then converts it to 16-bit samples. Both Add
 * overloads walk the buffer through FirstIndex and NextIndex, which alone decide whether a sound
 * wraps or is cut off. Layers may add up beyond 1.0, because ToClip scales by the largest sample
 * at the end. AddNoiseBed is built on Add, while AddHarmonics writes every sample directly.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace parkade {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double WaveAt(Wave w, double phase) {  // phase in cycles
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine: return std::sin(kTwoPi * p);
    // Runs from -1 at p = 0 through 0 at a quarter cycle to 1 at the half.
    case Wave::Triangle: return 1.0 - 4.0 * std::abs(p - 0.5);
    // tanh flattens the sine's tops; dividing by tanh(3) brings the peak back to 1.
    case Wave::SoftSquare: return std::tanh(3.0 * std::sin(kTwoPi * p)) / std::tanh(3.0);
    case Wave::Saw: {
      // Three harmonics only: a saw that buzzes without aliasing hiss.
      double s = 0.0;
      for (int k = 1; k <= 3; ++k) s += std::sin(kTwoPi * k * p) / k;
      return s * 0.6;
    }
  }
  return 0.0;
}

// Level at `t` seconds into a sound of `length`: attack ramp, exponential decay, release ramp.
double Envelope(double t, double length, double attack, double release, double decay) {
  // The stages multiply. With length 1, release 0.2 and no decay, t = 0.9 gives 0.1 / 0.2 = 0.5. A
  // zero attack skips the division and starts at full level.
  double e = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
  if (decay > 0.0 && t > attack) e *= std::exp(-decay * (t - attack));
  const double untilEnd = length - t;
  if (release > 0.0 && untilEnd < release) e *= std::max(0.0, untilEnd / release);
  return e;
}

// Small deterministic generator (xorshift32) for noise.
struct NoiseSource {
  // Must not be zero, since xorshift would then yield zero for ever; Add turns a seed of 0 into 1.
  std::uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

}  // namespace

Synth::Synth(double seconds, bool loop)
    : buffer_(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0f), loop_(loop) {}

long Synth::FirstIndex(double start) const {
  const long n = static_cast<long>(buffer_.size());
  const long i = std::lround(start * kRate);
  // C++ remainders keep the sign, hence the second step: in a 16 s loop of 352800 samples, -0.3 s
  // is -6615 and becomes 346185.
  return loop_ ? ((i % n) + n) % n : i;
}

bool Synth::NextIndex(long& i) const {
  ++i;
  if (i < static_cast<long>(buffer_.size())) return true;
  if (!loop_) return false;
  i = 0;
  return true;
}

namespace {

// A sine of fixed frequency by rotating a unit vector: no sin() per sample, which matters
// for the long pad notes of the music loops.
struct Rotor {
  double c = 1.0, s = 0.0, dc, ds;
  explicit Rotor(double hz) : dc(std::cos(kTwoPi * hz / Synth::kRate)), ds(std::sin(kTwoPi * hz / Synth::kRate)) {}
  double Next() {
    const double out = s;
    // Kept aside because the next line still needs the old c.
    const double nc = c * dc - s * ds;
    s = s * dc + c * ds;
    c = nc;
    return out;
  }
};

}  // namespace

void Synth::Add(const Tone& t) {
  // An empty buffer would make FirstIndex take a remainder by zero.
  if (buffer_.empty()) return;
  const long count = std::lround(t.length * kRate);
  const double glideEnd = t.freqEnd > 0.0 ? t.freqEnd : t.freq;
  // Rotor has a fixed step per sample, so glides and other waves go through WaveAt.
  const bool steadySine = t.wave == Wave::Sine && glideEnd == t.freq;
  Rotor rotor(t.freq);
  Rotor wobble(t.tremolo);
  double phase = 0.0;
  long i = FirstIndex(t.start);
  for (long k = 0; k < count; ++k) {
    const double time = static_cast<double>(k) / kRate;
    double level = Envelope(time, t.length, t.attack, t.release, t.decay);
    const double w = wobble.Next();
    // Swings the level between 0.7 and 1.0.
    if (t.tremolo > 0.0) level *= 0.85 + 0.15 * w;
    double wave = 0.0;
    if (steadySine) {
      wave = rotor.Next();
    } else {
      wave = WaveAt(t.wave, phase);
      // Accumulating phase keeps the wave continuous while the pitch moves: 110 to 45 Hz passes
      // 77.5 Hz halfway.
      phase += (t.freq + (glideEnd - t.freq) * (time / t.length)) / kRate;
    }
    // A one-shot that starts before zero skips those samples, but its phase and envelope still
    // advance.
    if (i >= 0) buffer_[static_cast<std::size_t>(i)] += static_cast<float>(t.amp * level * wave);
    if (!NextIndex(i)) break;
  }
}

void Synth::Add(const Noise& n) {
  if (buffer_.empty()) return;
  const long count = std::lround(n.length * kRate);
  NoiseSource src{n.seed ? n.seed : 1u};
  const double lp = 1.0 - std::exp(-kTwoPi * n.lowpass / kRate);
  const double hp = n.highpass > 0.0 ? std::exp(-kTwoPi * n.highpass / kRate) : 0.0;
  double low = 0.0, prevIn = 0.0, high = 0.0;
  long i = FirstIndex(n.start);
  for (long k = 0; k < count; ++k) {
    const double in = src.Next();
    low += lp * (in - low);
    double out = low;
    if (n.highpass > 0.0) {
      // Passes on changes in the low-passed signal and lets steady levels die away.
      high = hp * (high + low - prevIn);
      prevIn = low;
      out = high;
    }
    const double time = static_cast<double>(k) / kRate;
    if (i >= 0)
      buffer_[static_cast<std::size_t>(i)] +=
          static_cast<float>(n.amp * Envelope(time, n.length, n.attack, n.release, n.decay) * out);
    if (!NextIndex(i)) break;
  }
}

void Synth::AddHarmonics(double fundamental, int harmonics, float amp, double pulseHz, float pulseDepth) {
  for (std::size_t i = 0; i < buffer_.size(); ++i) {
    const double time = static_cast<double>(i) / kRate;
    double s = 0.0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(kTwoPi * fundamental * k * time + 0.7 * k) / (k * k);
    // Ranges from 1 - pulseDepth at time zero up to 1. For a seamless loop pulseHz must also fit
    // whole cycles in the buffer.
    const double pulse = 1.0 - pulseDepth * 0.5 * (1.0 + std::cos(kTwoPi * pulseHz * time));
    buffer_[i] += static_cast<float>(amp * s * pulse);
  }
}

void Synth::AddNoiseBed(float amp, double lowpass, std::uint32_t seed) {
  const double whole = static_cast<double>(buffer_.size()) / kRate;
  // The triangular fades always add up to 1: a quarter of the way in, both layers are at 0.5. This
  // relies on a looping buffer to wrap the second layer, and on separate seeds so it is not a
  // shifted copy.
  for (int layer = 0; layer < 2; ++layer)
    Add(Noise{.start = layer * whole / 2.0,
              .length = whole,
              .amp = amp,
              .lowpass = lowpass,
              .attack = whole / 2.0,
              .release = whole / 2.0,
              .seed = seed + static_cast<std::uint32_t>(layer) * 7919u});
}

AudioClipRef Synth::ToClip(std::string name, float peak) const {
  float most = 0.0f;
  for (float s : buffer_) most = std::max(most, std::abs(s));
  // A silent buffer stays silent instead of dividing by zero.
  const float scale = most > 0.0f ? peak / most : 0.0f;
  AudioClip clip;
  clip.name = std::move(name);
  clip.sampleRate = kRate;
  clip.channels = 1;
  clip.samples.reserve(buffer_.size());
  for (float s : buffer_)
    clip.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(s * scale, -1.0f, 1.0f) * 32767.0f)));
  return AudioClip::Make(std::move(clip));
}

}  // namespace parkade
