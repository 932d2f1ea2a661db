#pragma once
// EffectSounds: the recipes of the game's sound effects and machine loops, one function each.
// Each returns a fresh clip; SoundLibrary caches them by name.
#include "platform/audio/AudioClip.h"

namespace parkade {

class EffectSounds {
 public:
  // Loops (seamless).
  static AudioClipRef EngineLoop();      // low idle hum
  static AudioClipRef EngineHigh();      // the same engine pulling hard
  static AudioClipRef Horn();
  static AudioClipRef ReverseBeeper();   // 1 kHz, half a second on, half off
  static AudioClipRef IndicatorTick();   // tick-tock at the lamps' blink rate
  // One-shots.
  static AudioClipRef EngineStart();
  static AudioClipRef CoinTick();
  static AudioClipRef CoinCount();
  static AudioClipRef ButtonClick();
  static AudioClipRef SettingClick();
  static AudioClipRef Next();
  static AudioClipRef GearShift();
  static AudioClipRef LevelComplete();
  static AudioClipRef LevelFailed();
  static AudioClipRef Countdown();
  static AudioClipRef BoomBarrier();
  static AudioClipRef Lift();
  static AudioClipRef Checkpoint();
  static AudioClipRef Crash();
  static AudioClipRef Store();
  static AudioClipRef Purchase();
  static AudioClipRef Splash();
  static AudioClipRef SensorBeep();      // one short 1 kHz beep of the parking sensors
};

}  // namespace parkade
