#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/EffectSounds.h"
#include "platform/audio/SoundLibrary.h"

namespace parkade::test {
namespace {

double Rms(const AudioClip& c) {
  double sum = 0.0;
  for (std::int16_t s : c.samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / std::max<std::size_t>(c.samples.size(), 1)) / 32768.0;
}

// Magnitude of one frequency over the first `count` samples (a single DFT bin).
double Magnitude(const AudioClip& c, double freq, std::size_t count) {
  double re = 0.0, im = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double a = 2.0 * std::numbers::pi * freq * static_cast<double>(i) / c.sampleRate;
    re += c.samples[i] * std::cos(a);
    im -= c.samples[i] * std::sin(a);
  }
  return std::hypot(re, im);
}

// Every sound that the audio manager's kinds, the HUD and the props need.
// At launch every clip is synthesised on a worker; each name must get its own clip.
TEST(SoundLibrary, PreparedClipsAreTheOnesMadeOnTheSpot) {
  SoundLibrary::PrepareAll();
  const AudioClipRef horn = SoundLibrary::Get(SoundLibrary::kHorn);
  EXPECT_EQ(horn->samples, EffectSounds::Horn()->samples);
  for (const std::string& name : SoundLibrary::Names()) {
    const AudioClipRef clip = SoundLibrary::Get(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(SoundLibrary::Get(name), clip) << name << " is kept after the hand-over";
  }
}

TEST(SoundLibrary, EveryNamedClipExistsAndIsAudibleAndShort) {
  const std::vector<std::string> needed = {
      "engine_loop", "engine_start", "horn", "reverse_beeper", "indicator_tick", "coin_tick",
      "button_click", "gear_shift", "level_complete", "level_failed", "countdown", "boom_barrier",
      "lift", "checkpoint", "crash", "store", "purchase", "menu_music", "driving_music"};
  for (const std::string& name : needed) EXPECT_TRUE(SoundLibrary::Has(name)) << name;
  for (const std::string& name : SoundLibrary::Names()) {
    SCOPED_TRACE(name);
    AudioClipRef clip = SoundLibrary::Get(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, name);
    EXPECT_EQ(clip->sampleRate, 22050);
    EXPECT_GT(Rms(*clip), 0.01) << "audible";
    EXPECT_LE(clip->length(), 16.0);
    EXPECT_EQ(SoundLibrary::Get(name), clip) << "made once, then shared";
  }
  EXPECT_EQ(SoundLibrary::Get("no_such_sound"), nullptr);
  EXPECT_FALSE(SoundLibrary::IsLoop("crash"));
}

TEST(SoundLibrary, LoopsJoinWithoutAStep) {
  // A step in the signal shows as a large second difference. Across the loop point the
  // second differences stay within the clip's ordinary ones.
  for (const std::string& name : SoundLibrary::Names()) {
    if (!SoundLibrary::IsLoop(name)) continue;
    SCOPED_TRACE(name);
    const auto& s = SoundLibrary::Get(name)->samples;
    const std::size_t n = s.size();
    const auto bend = [&](std::size_t i) {  // second difference centred on i, wrapping
      return std::abs(s[(i + 1) % n] - 2 * s[i] + s[(i + n - 1) % n]);
    };
    std::vector<int> inside;
    for (std::size_t i = 1; i + 1 < n; ++i) inside.push_back(bend(i));
    std::sort(inside.begin(), inside.end());
    const int ordinary = std::max(inside[inside.size() * 99 / 100], 8);
    EXPECT_LE(bend(n - 1), ordinary);
    EXPECT_LE(bend(0), ordinary);
  }
  const AudioClipRef music = SoundLibrary::Get("menu_music");
  EXPECT_GE(music->length(), 8.0);
}

TEST(SoundLibrary, ReverseBeeperIsAOneKilohertzPulse) {
  AudioClipRef beeper = SoundLibrary::Get(SoundLibrary::kReverseBeeper);
  const std::size_t half = beeper->frames() / 2;  // the beep; the rest is the gap
  double bestFreq = 0.0, best = 0.0;
  for (double f = 100.0; f <= 5000.0; f += 25.0) {
    const double m = Magnitude(*beeper, f, half);
    if (m > best) best = m, bestFreq = f;
  }
  EXPECT_NEAR(bestFreq, 1000.0, 25.0);
  double gap = 0.0;
  for (std::size_t i = half + 200; i < beeper->frames(); ++i) gap = std::max(gap, std::abs(1.0 * beeper->samples[i]));
  EXPECT_LT(gap, 100.0) << "a pulse: silent between beeps";
}

TEST(SoundLibrary, SynthesisIsDeterministic) {
  EXPECT_EQ(EffectSounds::Crash()->samples, EffectSounds::Crash()->samples);
  EXPECT_EQ(EffectSounds::EngineLoop()->samples, SoundLibrary::Get("engine_loop")->samples);
}

}  // namespace
}  // namespace parkade::test
