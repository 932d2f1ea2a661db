/*
 * Ties each sound name to a loop flag and the function that synthesises it, in one table. Get
 * tries its cache first, then the set filled by PrepareAll, and finally makes the clip on the
 * calling thread. Has, IsLoop and Names read only the table, so they never trigger synthesis.
 */
#include "platform/audio/SoundLibrary.h"

#include <map>

#include "platform/audio/EffectSounds.h"
#include "platform/audio/MusicLoops.h"
#include "platform/scene/PreparedSet.h"

namespace parkade {

namespace {

// Holding a function pointer instead of a clip lets the table be constexpr and defers synthesis
// until a clip is asked for.
struct Recipe {
  const char* name;
  bool loop;
  AudioClipRef (*make)();
};

// A name without a row here is unknown to every lookup. Names returns the rows in this order.
constexpr Recipe kRecipes[] = {
    {SoundLibrary::kEngineLoop, true, &EffectSounds::EngineLoop},
    {SoundLibrary::kEngineHigh, true, &EffectSounds::EngineHigh},
    {SoundLibrary::kHorn, true, &EffectSounds::Horn},
    {SoundLibrary::kReverseBeeper, true, &EffectSounds::ReverseBeeper},
    {SoundLibrary::kIndicatorTick, true, &EffectSounds::IndicatorTick},
    {SoundLibrary::kMenuMusic, true, &MusicLoops::Menu},
    {SoundLibrary::kDrivingMusic, true, &MusicLoops::Driving},
    {SoundLibrary::kEngineStart, false, &EffectSounds::EngineStart},
    {SoundLibrary::kCoinTick, false, &EffectSounds::CoinTick},
    {SoundLibrary::kCoinCount, false, &EffectSounds::CoinCount},
    {SoundLibrary::kButtonClick, false, &EffectSounds::ButtonClick},
    {SoundLibrary::kSettingClick, false, &EffectSounds::SettingClick},
    {SoundLibrary::kNext, false, &EffectSounds::Next},
    {SoundLibrary::kGearShift, false, &EffectSounds::GearShift},
    {SoundLibrary::kLevelComplete, false, &EffectSounds::LevelComplete},
    {SoundLibrary::kLevelFailed, false, &EffectSounds::LevelFailed},
    {SoundLibrary::kCountdown, false, &EffectSounds::Countdown},
    {SoundLibrary::kBoomBarrier, false, &EffectSounds::BoomBarrier},
    {SoundLibrary::kLift, false, &EffectSounds::Lift},
    {SoundLibrary::kCheckpoint, false, &EffectSounds::Checkpoint},
    {SoundLibrary::kCrash, false, &EffectSounds::Crash},
    {SoundLibrary::kSensorBeep, false, &EffectSounds::SensorBeep},
    {SoundLibrary::kStore, false, &EffectSounds::Store},
    {SoundLibrary::kPurchase, false, &EffectSounds::Purchase},
    {SoundLibrary::kSplash, false, &EffectSounds::Splash},
};

const Recipe* Find(std::string_view name) {
  for (const Recipe& r : kRecipes)
    if (name == r.name) return &r;
  return nullptr;
}

// Get and PrepareAll must share this one object; as a function-local static it is built on first
// use.
PreparedSet<AudioClipRef>& Prepared() {
  static PreparedSet<AudioClipRef> prepared;
  return prepared;
}

}  // namespace

AudioClipRef SoundLibrary::Get(std::string_view name) {
  // std::less<> allows lookup by string_view without building a std::string. Nothing locks this
  // map, so Get belongs on a single thread.
  static std::map<std::string, AudioClipRef, std::less<>> cache;
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  const Recipe* r = Find(name);
  // Unknown names leave before the cache is touched, so they add no entries.
  if (!r) return nullptr;
  std::optional<AudioClipRef> prepared = Prepared().Take(name);
  AudioClipRef clip = prepared ? *prepared : r->make();
  // From here on the lookup at the top answers for this name, and every caller shares the same
  // clip.
  cache.emplace(std::string(name), clip);
  return clip;
}

void SoundLibrary::PrepareAll() {
  std::vector<PreparedSet<AudioClipRef>::Job> jobs;
  // Jobs carry the same names that Get later passes to Take, which is how the two are matched.
  for (const Recipe& r : kRecipes) jobs.emplace_back(r.name, r.make);
  Prepared().Start(std::move(jobs));
}

bool SoundLibrary::Has(std::string_view name) { return Find(name) != nullptr; }

bool SoundLibrary::IsLoop(std::string_view name) {
  const Recipe* r = Find(name);
  // An unknown name reads as not looping, the same answer as a one-shot; Has tells them apart.
  return r && r->loop;
}

std::vector<std::string> SoundLibrary::Names() {
  std::vector<std::string> out;
  for (const Recipe& r : kRecipes) out.emplace_back(r.name);
  return out;
}

}  // namespace parkade
