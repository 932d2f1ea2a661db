#pragma once
// SoundType: the kinds of sound the audio manager plays. Kinds 1 and 2 are music tracks;
// every other kind is an effect with its own clip, except NextClick, which replays the
// effect source's current clip.
namespace parkade {

enum class SoundType {
  GameSplash = 0,
  MenuMusic = 1,
  GamePlayMusic = 2,
  LevelComplete = 3,
  Reverse = 4,
  Coin_Count = 5,
  GearShift_Sound = 6,
  SettingClick = 7,
  NextClick = 8,
  BoomBarrierSound = 9,
  LeftUpDownSound = 10,
  NextSound = 11,
  EngineStart = 12,
  StoreSound = 13,
  CoinCountSound = 14,
  LevelFailed = 15,
  ButtonPressed = 16,
  CountDown = 17,
  VirtualItemPurchased = 18,
  DeathSound = 19,
  CheckPointSound = 20,
  EngineClip = 21,
  CurrencyItemPurchase = 22,
};

inline constexpr int kSoundTypeCount = 23;

// "NextClick" for SoundType::NextClick; "" outside 0..22.
const char* SoundTypeName(SoundType kind);

}  // namespace parkade
