#pragma once
// SoundManager: the one persistent owner of the music and of the one-at-a-time effects.
// The first one created becomes Instance and survives every scene load; a later copy removes
// its own object and does nothing else, so the first one plays on undisturbed.
//
//   PlayMusicLoop(GamePlayMusic)  stop, clip GamePlayMusic, volume BgGamePlayVolume times the
//                                 player's music setting ("MusicValue"; 1 while never set), play
//   PlayMusicLoop(MenuMusic)      the same with MainMenuMusic and BgMainMenuVolume
//   PlayMusicLoop(other)          nothing
//   PlaySingleSFX(kind)           the kind's clip (if it has one) onto the effects source, then
//                                 play it from the start, cutting off the effect still sounding;
//                                 MenuMusic, GamePlayMusic and NextClick have no effect clip and
//                                 replay whatever clip the effects source last had
//
// The music setting holds in every scene: a volume handler's value (ChangeBgVolume) is also
// scaled by the playing track's own volume. Looping of the music source is set with the scene. Every play is recorded under the
// kind's name ("sounds" in scripts).
#include "core/SoundType.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class SoundManager : public Behaviour {
  PARKADE_COMPONENT(SoundManager)
 public:
  Ref<AudioSource> BgAudioSource;
  Ref<AudioSource> SfxAudioSource;
  AudioClipRef MainMenuMusic;
  AudioClipRef GamePlayMusic;
  AudioClipRef GameSplash, LevelComplete, LevelFailed, Death, CheckPoint, EngineSound, ButtonPress,
      Reverse, CoinCount, GearShift_Sound, SettingSound, NextSound, BoomBarrierSound, LeftUpDownSound,
      EngineStart, StoreSound, Coins_CountSound, CountDown, CurrencyItemPurchase, VirtualItemPurchase;
  float BgMainMenuVolume = 1.0f;
  float BgGamePlayVolume = 1.0f;
  float SfxSourceVolume = 1.0f;  // a setting of the scene; the effects volume comes from the player

  static inline Ref<SoundManager> Instance;  // never cleared
  bool SoumdManagerAvailable = false;

  void Awake() override;

  void PlayMusicLoop(SoundType kind);
  void PauseMusic();
  void UnPauseMusic();
  void PlayMusic();
  void StopMusic();
  void ChangeBgVolume(float volume);
  void ChangeSfxVolume(float volume);
  void PlaySingleSFX(SoundType kind);

  // The effect clip field of `kind`; nullptr for the kinds without one (1, 2, 8).
  AudioClipRef SoundManager::* EffectClip(SoundType kind) const;

 private:
  float trackVolume_ = 1.0f;  // the playing track's own volume
};

}  // namespace parkade
