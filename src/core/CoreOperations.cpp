/*
 * Fills the operation table that lets scenes, delayed calls and animation events reach core
 * behaviours by type and method name. Registration has to come before the first call by name. The
 * strings are the link to the callers, so renaming a C++ method is harmless while changing its
 * string breaks whoever uses it.
 */
#include "core/CoreOperations.h"

#include "core/AdsManager.h"
#include "core/ColorBlink.h"
#include "core/SoundManager.h"
#include "platform/scene/Operations.h"

namespace parkade {

namespace {

void RegisterSoundOperations() {
  // Adapts a method that takes a SoundType to the generic argument list: the first argument is
  // read as an integer and cast, and an empty list means 0. The component is cast unchecked, so
  // the operation must stay registered under SoundManager's own type name.
  const auto kindOp = [](void (SoundManager::*m)(SoundType)) {
    return [m](Component& c, const Args& a) {
      (static_cast<SoundManager&>(c).*m)(static_cast<SoundType>(a.empty() ? 0 : AsInt(a[0])));
    };
  };
  Operations::Register(SoundManager::kTypeName, "PlayMusicLoop", kindOp(&SoundManager::PlayMusicLoop));
  Operations::Register(SoundManager::kTypeName, "PlaySingleSFX", kindOp(&SoundManager::PlaySingleSFX));
  Operations::Register<SoundManager>("PauseMusic", &SoundManager::PauseMusic);
  Operations::Register<SoundManager>("UnPauseMusic", &SoundManager::UnPauseMusic);
  Operations::Register<SoundManager>("PlayMusic", &SoundManager::PlayMusic);
  Operations::Register<SoundManager>("StopMusic", &SoundManager::StopMusic);
  Operations::Register<SoundManager, float>("ChangeBgVolume", &SoundManager::ChangeBgVolume);
  Operations::Register<SoundManager, float>("ChangeSfxVolume", &SoundManager::ChangeSfxVolume);
}

void RegisterAdOperations() {
  Operations::Register<AdsManager>("LoadInterstitialAd", &AdsManager::LoadInterstitialAd);
  Operations::Register<AdsManager>("ShowInterstitial", &AdsManager::ShowInterstitial);
  // This is the void wrapper, so a caller by name does not learn whether a video was available.
  Operations::Register<AdsManager>("ShowRewardedVideo", &AdsManager::ShowRewardedVideo);
  Operations::Register<AdsManager>("ShawBanner", &AdsManager::ShawBanner);
  Operations::Register<AdsManager>("HideBanner", &AdsManager::HideBanner);
}

}  // namespace

void RegisterCoreOperations() {
  Operations::Register<ColorBlink>("StartBlinking", &ColorBlink::StartBlinking);
  // Called by StartBlinking's delayed call, 4 s after each start.
  Operations::Register<ColorBlink>("StopBlinking", &ColorBlink::StopBlinking);
  RegisterSoundOperations();
  RegisterAdOperations();
}

}  // namespace parkade
