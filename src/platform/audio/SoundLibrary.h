#pragma once
// SoundLibrary: every sound the game plays, synthesised on first use and shared afterwards.
// Names are plain words; loops are marked so scene content can set the source to loop.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace parkade {

class SoundLibrary {
 public:
  // Loops.
  static constexpr const char* kEngineLoop = "engine_loop";
  static constexpr const char* kEngineHigh = "engine_high";
  static constexpr const char* kHorn = "horn";
  static constexpr const char* kReverseBeeper = "reverse_beeper";
  static constexpr const char* kIndicatorTick = "indicator_tick";
  static constexpr const char* kMenuMusic = "menu_music";
  static constexpr const char* kDrivingMusic = "driving_music";
  // One-shots.
  static constexpr const char* kEngineStart = "engine_start";
  static constexpr const char* kCoinTick = "coin_tick";
  static constexpr const char* kCoinCount = "coin_count";
  static constexpr const char* kButtonClick = "button_click";
  static constexpr const char* kSettingClick = "setting_click";
  static constexpr const char* kNext = "next";
  static constexpr const char* kGearShift = "gear_shift";
  static constexpr const char* kLevelComplete = "level_complete";
  static constexpr const char* kLevelFailed = "level_failed";
  static constexpr const char* kCountdown = "countdown";
  static constexpr const char* kBoomBarrier = "boom_barrier";
  static constexpr const char* kLift = "lift";
  static constexpr const char* kCheckpoint = "checkpoint";
  static constexpr const char* kCrash = "crash";
  static constexpr const char* kStore = "store";
  static constexpr const char* kPurchase = "purchase";
  static constexpr const char* kSplash = "splash";
  static constexpr const char* kSensorBeep = "sensor_beep";

  // The clip of that name, made once and then shared; nullptr for a name it does not know.
  static AudioClipRef Get(std::string_view name);
  // Starts synthesising every clip on a worker thread, so the game's first Get calls find
  // them made. Call once, on the thread that calls Get, before the first Get.
  static void PrepareAll();
  static bool Has(std::string_view name);
  static bool IsLoop(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace parkade
