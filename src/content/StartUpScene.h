#pragma once
// StartUpScene: build index 0, what the player sees at launch. A camera, a loading screen
// (title, background, progress bar and percentage) whose loadingScreen loads the menu at once,
// on a first run the privacy prompt over it (StartUpPrivacy), and the two services that live for the whole run: the SoundManager with every clip and the
// AdsManager. Both are created here so they exist before the menu's first appearance.
#include "platform/render/Texture.h"

namespace parkade {

class Scene;
class SceneBuild;

class StartUpScene {
 public:
  // The menu starts loading behind the first frame at once: a player launching the game waits
  // for nothing but the load itself.
  static constexpr float kLoadingTime = 0.0f;
  // Music sits under the effects.
  static constexpr float kMenuMusicVolume = 0.5f;
  static constexpr float kDrivingMusicVolume = 0.4f;
  static constexpr float kEffectsVolume = 1.0f;

  static void Build(SceneBuild& build);
  // The audio manager with every clip and the ad service. A scene the game can be started in
  // directly (a level from the command line) builds them too; when the run came through the
  // start-up scene those copies remove themselves.
  static void BuildServices(Scene& s);
  // The same for a driving scene, built only where one is missing: a run that came through
  // the start-up scene has both already.
  static void BuildMissingServices(Scene& s);
  // The two loading backgrounds every loading screen alternates between (0 or 1), painted once.
  static SpriteRef LoadingBackground(int which);
  // Starts painting both backgrounds on a worker thread; call before the first one is asked for.
  static void PrepareBackgrounds();
};

}  // namespace parkade
