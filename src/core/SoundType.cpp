/*
 * Names a sound kind by using its enum number as an index, so the table must keep the order of
 * SoundType: NextClick is 8 and reads the ninth entry.
 */
#include "core/SoundType.h"

namespace parkade {

const char* SoundTypeName(SoundType kind) {
  // Raising kSoundTypeCount without adding a name still compiles and leaves a null pointer at the
  // end.
  static constexpr const char* kNames[kSoundTypeCount] = {
      "GameSplash",      "MenuMusic",        "GamePlayMusic",  "LevelComplete",        "Reverse",
      "Coin_Count",      "GearShift_Sound",  "SettingClick",   "NextClick",            "BoomBarrierSound",
      "LeftUpDownSound", "NextSound",        "EngineStart",    "StoreSound",           "CoinCountSound",
      "LevelFailed",     "ButtonPressed",    "CountDown",      "VirtualItemPurchased", "DeathSound",
      "CheckPointSound", "EngineClip",       "CurrencyItemPurchase"};
  const int i = static_cast<int>(kind);
  return i >= 0 && i < kSoundTypeCount ? kNames[i] : "";
}

}  // namespace parkade
