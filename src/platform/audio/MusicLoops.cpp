/*
 * Builds each track by summing layers into one looping Synth. A table of four chords drives a loop
 * over the bars, and every start time is worked out from the bar index, so pads, bass and the
 * figures on top stay aligned. The amp values set only the balance between layers, because ToClip
 * rescales the finished mix to the shared peak.
 */
#include "platform/audio/MusicLoops.h"

#include <array>
#include <cmath>

#include "platform/audio/Synth.h"

namespace parkade {

namespace {

// Music sits well under the effects.
constexpr float kMusicPeak = 0.45f;

// Equal temperament: 69 gives 440 Hz and twelve notes down halves it, so 57 gives 220 Hz. Dividing
// by 12.0 rather than 12 keeps the fractions of an octave.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord {
  int bass;                 // MIDI note
  std::array<int, 4> pad;   // MIDI notes
};

// Long soft notes that swell in and fade out across the bar line (and across the loop seam).
void AddPad(Synth& s, const Chord& c, double barStart, double bar, float amp, double attack, double release) {
  for (int note : c.pad) {
    // Starting 0.3 s early and running 0.6 s longer than the bar makes neighbouring chords
    // overlap. In bar 0 the start is -0.3 s, which a looping Synth wraps to 15.7 s of a 16 s
    // track.
    s.Add(Tone{.start = barStart - 0.3, .length = bar + 0.6, .freq = Midi(note), .amp = amp,
               .attack = attack, .release = release, .tremolo = 0.25});
    s.Add(Tone{.start = barStart - 0.3, .length = bar + 0.6, .freq = Midi(note + 12), .amp = amp * 0.25f,
               .wave = Wave::Triangle, .attack = attack, .release = release});
  }
}

}  // namespace

AudioClipRef MusicLoops::Menu() {
  // 60 beats a minute, four bars of four: Cmaj7, Am7, Fmaj7, G6.
  constexpr double kBar = 4.0;
  const std::array<Chord, 4> chords = {Chord{48, {60, 64, 67, 71}}, Chord{45, {57, 60, 64, 67}},
                                       Chord{41, {53, 57, 60, 64}}, Chord{43, {55, 59, 62, 64}}};
  Synth s(kBar * chords.size(), true);
  // Entries index Chord::pad, so they must stay within 0 to 3; there is one for each half-second
  // step of the bar.
  const int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const Chord& c = chords[b];
    const double at = kBar * static_cast<double>(b);
    AddPad(s, c, at, kBar, 0.12f, 1.0, 1.2);
    s.Add(Tone{.start = at, .length = 3.8, .freq = Midi(c.bass), .amp = 0.35f, .attack = 0.05, .release = 0.6, .decay = 0.6});
    for (int i = 0; i < 8; ++i)
      s.Add(Tone{.start = at + 0.5 * i, .length = 0.9, .freq = Midi(c.pad[arpeggio[i]] + 12), .amp = 0.1f,
                 .wave = Wave::Triangle, .release = 0.2, .decay = 4.0});
  }
  return s.ToClip("menu_music", kMusicPeak);
}

AudioClipRef MusicLoops::Driving() {
  // 80 beats a minute, four bars of four: Dm7, Bbmaj7, Gm7, A7sus4.
  constexpr double kBeat = 0.75;
  constexpr double kBar = 4 * kBeat;
  const std::array<Chord, 4> chords = {Chord{38, {62, 65, 69, 72}}, Chord{34, {58, 62, 65, 69}},
                                       Chord{31, {55, 58, 62, 65}}, Chord{33, {57, 62, 64, 67}}};
  Synth s(kBar * chords.size(), true);
  for (std::size_t b = 0; b < chords.size(); ++b) {
    const Chord& c = chords[b];
    const double at = kBar * static_cast<double>(b);
    AddPad(s, c, at, kBar, 0.08f, 0.5, 0.8);
    for (int i = 0; i < 8; ++i) {  // eighth-note bass, root and octave
      // A chord bass of 38 alternates between 50 and 62.
      const int note = c.bass + 12 + (i % 2 ? 12 : 0);
      s.Add(Tone{.start = at + i * kBeat / 2, .length = 0.33, .freq = Midi(note), .amp = 0.18f,
                 .wave = Wave::SoftSquare, .release = 0.08, .decay = 5.0});
    }
    for (int i = 0; i < 4; ++i) {
      const double beat = at + i * kBeat;
      s.Add(Tone{.start = beat, .length = 0.25, .freq = 110.0, .freqEnd = 45.0, .amp = 0.3f, .release = 0.05, .decay = 12.0});
      // Falls half a beat after the drum tone. The seeds run from 31 to 46, so each beat has its
      // own noise, repeated exactly on every render.
      s.Add(Noise{.start = beat + kBeat / 2, .length = 0.05, .amp = 0.08f, .lowpass = 10000.0, .highpass = 6000.0,
                  .release = 0.02, .decay = 60.0, .seed = static_cast<std::uint32_t>(31 + b * 4 + i)});
    }
  }
  return s.ToClip("driving_music", kMusicPeak);
}

}  // namespace parkade
