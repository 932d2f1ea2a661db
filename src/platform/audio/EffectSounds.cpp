/*
 * Builds each clip in the same way: a Synth of a given length in seconds collects tones and noises
 * placed by start and length, and ToClip turns the mix into a named clip with a peak level. Loops
 * pass true to the Synth and keep an even rhythm across the repeat. In the one-shots each layer
 * ends within the Synth's length, so changing a start, a length or the total means checking that
 * sum again. EngineSound recognises its sources by clip name, so the names matter as well.
 */
#include "platform/audio/EffectSounds.h"

#include "platform/audio/Synth.h"

// Sections: loops · clicks and ticks · driving · results · menu

namespace parkade {

namespace {
// Effects sit near full scale; the music loops stay lower, beneath them.
constexpr float kPeak = 0.8f;
}  // namespace

// ---- loops ----
// Every frequency in a loop fits a whole number of cycles in the loop's length.

AudioClipRef EffectSounds::EngineLoop() {
  // In a loop of one second any whole number of hertz completes its cycles, so 45 Hz meets itself
  // at the seam.
  Synth s(1.0, true);
  s.AddHarmonics(45.0, 8, 0.6f, 15.0, 0.5f);
  s.AddNoiseBed(0.12f, 600.0, 11);
  return s.ToClip("engine_loop", 0.7f);
}

// An octave above EngineLoop, 90 Hz against 45, with a stronger and brighter noise bed. Both loops
// last one second, so they stay the same length when played together.
AudioClipRef EffectSounds::EngineHigh() {
  Synth s(1.0, true);
  s.AddHarmonics(90.0, 8, 0.6f, 30.0, 0.4f);
  s.AddNoiseBed(0.18f, 1200.0, 12);
  return s.ToClip("engine_high", 0.7f);
}

// 420 Hz and 520 Hz make 210 and 260 whole cycles in half a second. Attack and release are 0
// because a fade would be heard as a dip at every repeat.
AudioClipRef EffectSounds::Horn() {
  Synth s(0.5, true);
  s.Add(Tone{.length = 0.5, .freq = 420.0, .amp = 0.4f, .wave = Wave::SoftSquare, .attack = 0.0, .release = 0.0});
  s.Add(Tone{.length = 0.5, .freq = 520.0, .amp = 0.35f, .wave = Wave::SoftSquare, .attack = 0.0, .release = 0.0});
  return s.ToClip("horn", kPeak);
}

AudioClipRef EffectSounds::ReverseBeeper() {
  Synth s(1.0, true);
  // The tone fills the first half of the loop and the rest stays silent. The 4 ms ramps keep its
  // edges from clicking.
  s.Add(Tone{.length = 0.5, .freq = 1000.0, .amp = 0.8f, .attack = 0.004, .release = 0.004});
  s.Add(Tone{.length = 0.5, .freq = 3000.0, .amp = 0.05f, .attack = 0.004, .release = 0.004});
  return s.ToClip("reverse_beeper", kPeak);
}

AudioClipRef EffectSounds::IndicatorTick() {
  Synth s(0.8, true);
  // The ticks sit at 0 and 0.4 s of a 0.8 s loop, so the gap across the seam is also 0.4 s. The
  // second is lower in pitch, which gives the tick-tock.
  for (const auto& [at, freq] : {std::pair{0.0, 2200.0}, std::pair{0.4, 1700.0}}) {
    s.Add(Tone{.start = at, .length = 0.03, .freq = freq, .amp = 0.6f, .attack = 0.001, .release = 0.005, .decay = 150.0});
    s.Add(Noise{.start = at, .length = 0.01, .amp = 0.3f, .lowpass = 8000.0, .highpass = 2000.0, .release = 0.004});
  }
  return s.ToClip("indicator_tick", 0.6f);
}

// ---- clicks and ticks ----

AudioClipRef EffectSounds::CoinTick() {
  // The upper tone is about one and a half times the lower and decays faster, so the tick starts
  // bright and then softens.
  Synth s(0.08);
  s.Add(Tone{.length = 0.08, .freq = 2637.0, .amp = 0.5f, .attack = 0.001, .release = 0.01, .decay = 40.0});
  s.Add(Tone{.length = 0.08, .freq = 3951.0, .amp = 0.3f, .attack = 0.001, .release = 0.01, .decay = 60.0});
  return s.ToClip("coin_tick", 0.6f);
}

AudioClipRef EffectSounds::CoinCount() {
  Synth s(0.65);
  // Six ticks 0.09 s apart, each 6% of the base pitch higher: 2093 Hz for the first, about 2721 Hz
  // for the sixth. Each lasts 0.1 s and so slightly overlaps the next; the last ends at 0.55 s.
  for (int i = 0; i < 6; ++i) {
    const double f = 2093.0 * (1.0 + 0.06 * i);
    s.Add(Tone{.start = 0.09 * i, .length = 0.1, .freq = f, .amp = 0.45f, .attack = 0.001, .release = 0.01, .decay = 40.0});
    s.Add(Tone{.start = 0.09 * i, .length = 0.1, .freq = f * 1.5, .amp = 0.2f, .attack = 0.001, .release = 0.01, .decay = 60.0});
  }
  return s.ToClip("coin_count", 0.7f);
}

// A very short noise burst gives the contact and a fast-decaying tone gives the body.
AudioClipRef EffectSounds::ButtonClick() {
  Synth s(0.05);
  s.Add(Noise{.length = 0.02, .amp = 0.6f, .lowpass = 6000.0, .highpass = 1500.0, .release = 0.005, .decay = 200.0});
  s.Add(Tone{.length = 0.05, .freq = 1400.0, .amp = 0.4f, .attack = 0.001, .release = 0.01, .decay = 90.0});
  return s.ToClip("button_click", 0.7f);
}

// Built like ButtonClick, but lower and a little longer (900 Hz over 0.07 s against 1400 Hz over
// 0.05 s), so the two can be told apart.
AudioClipRef EffectSounds::SettingClick() {
  Synth s(0.07);
  s.Add(Noise{.length = 0.015, .amp = 0.5f, .lowpass = 5000.0, .highpass = 1000.0, .release = 0.005, .decay = 200.0});
  s.Add(Tone{.length = 0.07, .freq = 900.0, .amp = 0.45f, .attack = 0.001, .release = 0.01, .decay = 70.0});
  return s.ToClip("setting_click", 0.7f);
}

AudioClipRef EffectSounds::Next() {
  Synth s(0.25);
  // Attack and release add up to the whole 0.25 s, so the noise swells and fades with no steady
  // part, while the tone below rises one octave.
  s.Add(Noise{.length = 0.25, .amp = 0.5f, .lowpass = 3000.0, .highpass = 400.0, .attack = 0.1, .release = 0.15});
  s.Add(Tone{.length = 0.25, .freq = 600.0, .freqEnd = 1200.0, .amp = 0.2f, .attack = 0.05, .release = 0.1});
  return s.ToClip("next", 0.6f);
}

// ---- driving ----

AudioClipRef EffectSounds::EngineStart() {
  Synth s(1.4);
  // The starter cranks, then the engine catches, revs and settles.
  for (int i = 0; i < 8; ++i)
    s.Add(Noise{.start = 0.08 * i, .length = 0.05, .amp = 0.35f, .lowpass = 1500.0, .attack = 0.005, .release = 0.02, .seed = 100u + static_cast<unsigned>(i)});
  // A tremolo of 12.5 per second matches the noise bursts, which come every 0.08 s. The tone lasts
  // until 0.64 s, so it overlaps the engine's entry at 0.6 s.
  s.Add(Tone{.length = 0.64, .freq = 180.0, .freqEnd = 220.0, .amp = 0.2f, .wave = Wave::Saw, .attack = 0.02, .release = 0.05, .tremolo = 12.5});
  s.Add(Tone{.start = 0.6, .length = 0.4, .freq = 40.0, .freqEnd = 75.0, .amp = 0.6f, .wave = Wave::Saw, .attack = 0.03, .release = 0.02});
  // Starts at 1.0 s and 75 Hz, just where the previous tone ends, so the rev turns into the
  // settling without a jump in pitch. Change the two together.
  s.Add(Tone{.start = 1.0, .length = 0.4, .freq = 75.0, .freqEnd = 50.0, .amp = 0.6f, .wave = Wave::Saw, .attack = 0.02, .release = 0.25});
  s.Add(Noise{.start = 0.6, .length = 0.8, .amp = 0.15f, .lowpass = 700.0, .attack = 0.03, .release = 0.3});
  return s.ToClip("engine_start", kPeak);
}

AudioClipRef EffectSounds::GearShift() {
  Synth s(0.3);
  s.Add(Tone{.length = 0.2, .freq = 90.0, .amp = 0.7f, .attack = 0.002, .release = 0.05, .decay = 20.0});
  s.Add(Noise{.length = 0.04, .amp = 0.5f, .lowpass = 3000.0, .release = 0.01, .decay = 80.0});
  // The second, softer knock comes 0.12 s after the first and has a seed of its own.
  s.Add(Noise{.start = 0.12, .length = 0.05, .amp = 0.35f, .lowpass = 2500.0, .release = 0.01, .decay = 60.0, .seed = 7});
  return s.ToClip("gear_shift", 0.7f);
}

AudioClipRef EffectSounds::Countdown() {
  Synth s(0.25);
  // The beep stops at 0.18 s, which leaves a short silence at the end of the clip.
  s.Add(Tone{.length = 0.18, .freq = 880.0, .amp = 0.5f, .wave = Wave::SoftSquare, .attack = 0.003, .release = 0.03});
  return s.ToClip("countdown", 0.7f);
}

AudioClipRef EffectSounds::BoomBarrier() {
  Synth s(1.6);
  s.Add(Tone{.length = 1.3, .freq = 110.0, .freqEnd = 130.0, .amp = 0.35f, .wave = Wave::Saw, .attack = 0.05, .release = 0.2, .tremolo = 9.0});
  s.Add(Noise{.length = 1.3, .amp = 0.12f, .lowpass = 800.0, .attack = 0.05, .release = 0.2});
  // The motor layers end at 1.3 s, and the low thump and its noise start at that moment as the arm
  // reaches its stop. A new motor length needs new starts here.
  s.Add(Tone{.start = 1.3, .length = 0.25, .freq = 70.0, .amp = 0.7f, .attack = 0.002, .release = 0.05, .decay = 25.0});
  s.Add(Noise{.start = 1.3, .length = 0.04, .amp = 0.4f, .lowpass = 2500.0, .release = 0.01, .seed = 5});
  return s.ToClip("boom_barrier", kPeak);
}

AudioClipRef EffectSounds::Lift() {
  Synth s(2.2);
  s.Add(Tone{.length = 2.2, .freq = 70.0, .freqEnd = 85.0, .amp = 0.35f, .wave = Wave::Saw, .attack = 0.3, .release = 0.4});
  // Both ends of this glide are twice those of the tone above, so it stays exactly an octave
  // higher all the way.
  s.Add(Tone{.length = 2.2, .freq = 140.0, .freqEnd = 170.0, .amp = 0.1f, .attack = 0.3, .release = 0.4});
  s.Add(Noise{.length = 2.2, .amp = 0.2f, .lowpass = 500.0, .attack = 0.3, .release = 0.4, .seed = 3});
  return s.ToClip("lift", 0.7f);
}

AudioClipRef EffectSounds::Checkpoint() {
  Synth s(0.5);
  s.Add(Tone{.length = 0.18, .freq = 880.0, .amp = 0.45f, .wave = Wave::Triangle, .attack = 0.003, .release = 0.03, .decay = 6.0});
  // The second note is one and a half times the first and enters at 0.12 s, before the first ends
  // at 0.18 s, so the two run together.
  s.Add(Tone{.start = 0.12, .length = 0.35, .freq = 1320.0, .amp = 0.45f, .wave = Wave::Triangle, .attack = 0.003, .release = 0.1, .decay = 5.0});
  return s.ToClip("checkpoint", kPeak);
}

AudioClipRef EffectSounds::SensorBeep() {
  Synth s(0.09);
  // Only 0.07 s of the 0.09 s clip sounds; it has the same 1000 Hz pitch as the main tone of
  // ReverseBeeper.
  s.Add(Tone{.length = 0.07, .freq = 1000.0, .amp = 0.7f, .attack = 0.003, .release = 0.01});
  return s.ToClip("sensor_beep", kPeak);
}

AudioClipRef EffectSounds::Crash() {
  Synth s(1.0);
  // Three parts share the start: a long noise burst, a 60 Hz thud, and two quiet high tones that
  // are not in a simple ratio and so ring like metal.
  s.Add(Noise{.length = 0.9, .amp = 0.9f, .lowpass = 5000.0, .release = 0.2, .decay = 5.0, .seed = 21});
  s.Add(Tone{.length = 0.4, .freq = 60.0, .amp = 0.8f, .attack = 0.002, .release = 0.1, .decay = 10.0});
  s.Add(Tone{.length = 0.6, .freq = 1730.0, .amp = 0.15f, .attack = 0.002, .release = 0.1, .decay = 7.0});
  s.Add(Tone{.length = 0.5, .freq = 2410.0, .amp = 0.1f, .attack = 0.002, .release = 0.1, .decay = 9.0});
  return s.ToClip("crash", kPeak);
}

// ---- results ----

AudioClipRef EffectSounds::LevelComplete() {
  Synth s(1.8);
  const double notes[] = {523.25, 659.25, 783.99};
  // Three rising notes start at 0, 0.15 and 0.3 s; the held top note follows at 0.45 s, an octave
  // above the first.
  for (int i = 0; i < 3; ++i)
    s.Add(Tone{.start = 0.15 * i, .length = 0.6, .freq = notes[i], .amp = 0.35f, .wave = Wave::Triangle, .release = 0.1, .decay = 3.0});
  s.Add(Tone{.start = 0.45, .length = 1.3, .freq = 1046.5, .amp = 0.4f, .wave = Wave::Triangle, .release = 0.3, .decay = 2.0});
  s.Add(Tone{.start = 0.45, .length = 1.0, .freq = 2093.0, .amp = 0.12f, .release = 0.3, .decay = 4.0});
  return s.ToClip("level_complete", kPeak);
}

AudioClipRef EffectSounds::LevelFailed() {
  Synth s(1.6);
  s.Add(Tone{.length = 0.45, .freq = 392.0, .amp = 0.35f, .wave = Wave::SoftSquare, .release = 0.1, .decay = 2.0});
  s.Add(Tone{.start = 0.35, .length = 0.45, .freq = 311.13, .amp = 0.35f, .wave = Wave::SoftSquare, .release = 0.1, .decay = 2.0});
  // The last of three falling notes starts 0.1 s before the second ends and is held twice as long,
  // ending at 1.6 s with the sliding low tone below it.
  s.Add(Tone{.start = 0.7, .length = 0.9, .freq = 261.63, .amp = 0.35f, .wave = Wave::SoftSquare, .release = 0.3, .decay = 1.5});
  s.Add(Tone{.start = 0.7, .length = 0.9, .freq = 130.0, .freqEnd = 90.0, .amp = 0.2f, .wave = Wave::Saw, .release = 0.3});
  return s.ToClip("level_failed", kPeak);
}

// ---- menu ----

AudioClipRef EffectSounds::Store() {
  Synth s(0.8);
  s.Add(Noise{.length = 0.03, .amp = 0.5f, .lowpass = 7000.0, .highpass = 2000.0, .release = 0.01, .seed = 9});
  s.Add(Tone{.start = 0.05, .length = 0.7, .freq = 1568.0, .amp = 0.4f, .release = 0.2, .decay = 4.0});
  s.Add(Tone{.start = 0.12, .length = 0.65, .freq = 2093.0, .amp = 0.35f, .release = 0.2, .decay = 4.0});
  // Twice the frequency of the 1568 Hz note but quiet, so it colours the chime more than it adds a
  // note.
  s.Add(Tone{.start = 0.12, .length = 0.65, .freq = 3136.0, .amp = 0.1f, .release = 0.2, .decay = 5.0});
  return s.ToClip("store", kPeak);
}

AudioClipRef EffectSounds::Purchase() {
  Synth s(0.8);
  s.Add(Tone{.length = 0.25, .freq = 500.0, .freqEnd = 1500.0, .amp = 0.3f, .attack = 0.01, .release = 0.05});
  // Enters at 0.2 s, while the rising sweep still has 0.05 s to run, so there is no gap between
  // them.
  s.Add(Tone{.start = 0.2, .length = 0.6, .freq = 1760.0, .amp = 0.4f, .release = 0.2, .decay = 4.0});
  s.Add(Tone{.start = 0.3, .length = 0.5, .freq = 2637.0, .amp = 0.2f, .release = 0.2, .decay = 5.0});
  return s.ToClip("purchase", kPeak);
}

AudioClipRef EffectSounds::Splash() {
  Synth s(1.2);
  // The same three notes that open LevelComplete, but struck together as a chord.
  for (double f : {523.25, 659.25, 783.99})
    s.Add(Tone{.length = 1.2, .freq = f, .amp = 0.3f, .wave = Wave::Triangle, .attack = 0.01, .release = 0.3, .decay = 2.5});
  return s.ToClip("splash", 0.7f);
}

}  // namespace parkade
