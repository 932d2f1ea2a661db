#pragma once
// CityModeScene: build index 4, "CityMode", the 34 city levels.
//
//   CityManger        the manager, with every scene-set field pointing at the objects below
//   Sun, City         the light and the streets the levels are placed on
//   CityLevel_parent  the built level goes here
//   PlayerCamera      the chase rig (VehicleCamera); "Pivot/Main Camera" is the chase camera,
//                     "Pivot/Main Camera/Arrow" the TargetArrow pointing at the next gate
//   LevelTimer        the timerScript
//   Canvas            the shared driving HUD (no hit markers, no reset) with the city's own
//                     parts: engine and seat-belt buttons (the pedals appear with the engine),
//                     the speedometer, the health bar, the dialog with its two faces, the light,
//                     hit and checkpoint messages, the lamp shown inside a light; the fail,
//                     pre-completion (fill bar) and completion panels with the offence log,
//                     rate-us, loading and no-connection panels
//   SoundManager, AdsManager  brought along in case the run started here
namespace parkade {

class SceneBuild;

class CityModeScene {
 public:
  static constexpr const char* kRateUsUrl = "https://parkade.example/rate";

  static void Build(SceneBuild& build);
  // The operations and templates the scene relies on; once per process.
  static void Register();
};

}  // namespace parkade
