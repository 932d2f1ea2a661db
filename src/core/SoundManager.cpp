/*
 * Plays one music track and one effect at a time through two audio sources. PlayMusicLoop picks
 * the track and keeps its level in trackVolume_, which ChangeBgVolume later multiplies by the
 * player's value, so both routes give the same loudness. Effects go through EffectClip, which maps
 * a kind to its clip field. Calls that need an unset source do nothing.
 */
#include "core/SoundManager.h"

#include "core/StoreKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/store/SettingsStore.h"

namespace parkade {

void SoundManager::Awake() {
  if (Instance && Instance.get() != this) {
    // Returning after this keeps the duplicate from taking over Instance or being marked to
    // survive scene loads.
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  SoumdManagerAvailable = true;
  DontDestroyOnLoad(&gameObject());
}

// Returns a pointer to a member rather than a clip, so null means that the kind has no clip field,
// not that its clip is unset. The switch has no default, which lets compilers warn when a new
// SoundType lacks a case; the last return covers values outside the enum.
AudioClipRef SoundManager::* SoundManager::EffectClip(SoundType kind) const {
  switch (kind) {
    case SoundType::GameSplash: return &SoundManager::GameSplash;
    case SoundType::LevelComplete: return &SoundManager::LevelComplete;
    case SoundType::Reverse: return &SoundManager::Reverse;
    case SoundType::Coin_Count: return &SoundManager::CoinCount;
    case SoundType::GearShift_Sound: return &SoundManager::GearShift_Sound;
    case SoundType::SettingClick: return &SoundManager::SettingSound;
    case SoundType::BoomBarrierSound: return &SoundManager::BoomBarrierSound;
    case SoundType::LeftUpDownSound: return &SoundManager::LeftUpDownSound;
    case SoundType::NextSound: return &SoundManager::NextSound;
    case SoundType::EngineStart: return &SoundManager::EngineStart;
    case SoundType::StoreSound: return &SoundManager::StoreSound;
    case SoundType::CoinCountSound: return &SoundManager::Coins_CountSound;
    case SoundType::LevelFailed: return &SoundManager::LevelFailed;
    case SoundType::ButtonPressed: return &SoundManager::ButtonPress;
    case SoundType::CountDown: return &SoundManager::CountDown;
    case SoundType::VirtualItemPurchased: return &SoundManager::VirtualItemPurchase;
    case SoundType::DeathSound: return &SoundManager::Death;
    case SoundType::CheckPointSound: return &SoundManager::CheckPoint;
    case SoundType::EngineClip: return &SoundManager::EngineSound;
    case SoundType::CurrencyItemPurchase: return &SoundManager::CurrencyItemPurchase;
    case SoundType::MenuMusic:
    case SoundType::GamePlayMusic:
    case SoundType::NextClick: return nullptr;
  }
  return nullptr;
}

void SoundManager::PlayMusicLoop(SoundType kind) {
  AudioSource* bg = BgAudioSource.get();
  if (!bg) return;
  const bool driving = kind == SoundType::GamePlayMusic;
  // Leaves before Stop, so passing an effect kind doesn't interrupt the track that is playing.
  if (!driving && kind != SoundType::MenuMusic) return;
  bg->Stop();
  bg->clip = driving ? GamePlayMusic : MainMenuMusic;
  // The track's own level under the player's music setting, which holds in every scene.
  trackVolume_ = driving ? BgGamePlayVolume : BgMainMenuVolume;
  const SettingsStore& store = SettingsStore::Current();
  // HasKey separates "never set" from "set to zero", since an absent key reads 0.0 and would mute
  // the music. A track level of 0.5 with a setting of 0.8 gives 0.4.
  bg->volume = trackVolume_ * (store.HasKey(StoreKeys::MusicValue) ? store.GetFloat(StoreKeys::MusicValue) : 1.0f);
  bg->label = SoundTypeName(kind);
  bg->Play();
}

void SoundManager::PauseMusic() {
  if (AudioSource* bg = BgAudioSource.get()) bg->Pause();
}

void SoundManager::UnPauseMusic() {
  if (AudioSource* bg = BgAudioSource.get()) bg->UnPause();
}

void SoundManager::PlayMusic() {
  if (AudioSource* bg = BgAudioSource.get()) bg->Play();
}

void SoundManager::StopMusic() {
  if (AudioSource* bg = BgAudioSource.get()) bg->Stop();
}

void SoundManager::ChangeBgVolume(float volume) {
  if (AudioSource* bg = BgAudioSource.get()) bg->volume = volume * trackVolume_;
}

void SoundManager::ChangeSfxVolume(float volume) {
  if (AudioSource* sfx = SfxAudioSource.get()) sfx->volume = volume;
}

void SoundManager::PlaySingleSFX(SoundType kind) {
  AudioSource* sfx = SfxAudioSource.get();
  if (!sfx) return;
  if (auto field = EffectClip(kind)) sfx->clip = this->*field;
  sfx->label = SoundTypeName(kind);
  sfx->Play();
}

}  // namespace parkade
