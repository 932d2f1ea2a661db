#pragma once
// SceneReloader: the reload routine `loading` of the three driving managers, written once.
// DrivingSceneManager::loading starts ReloadScene with the manager's row of the table (from
// its DrivingProfile) and its four loading members, once its LoadingBg shows.
//
//   manager       scene          loading background
//   GameManger    "GamePlay"     alternate: "_Loading" != 0 -> sprite 1, store 0; else sprite 0, store 1
//   CustomManger  "CustomScene"  alternate, as above
//   CityManger    "CityMode"     flip only: store 1 when it read 0, else 0; no sprite is set
//
// The sprite goes to the image on child 1 of LoadingBg. Then the scene loads by name; until
// it is done the bar and percentage show the progress every frame, and once the bar is at
// 0.9 or more only every 2 s (then one more frame). The waits pace the display only; the
// load runs on and replaces the scene when it completes.
#include <array>
#include <string>

#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

enum class LoadingBackground { Alternate, FlipOnly };

struct ReloadDesc {
  std::string scene;
  LoadingBackground background = LoadingBackground::Alternate;
};

// The four members each driving manager carries for its reload.
struct LoadingOverlay {
  Ref<GameObject> LoadingBg;
  Ref<Image> LoadingBar;
  Ref<Text> LoadingPercentage;
  std::array<SpriteRef, 2> LoadingSprite;
};

class SceneReloader {
 public:
  static constexpr float kSlowRefreshFrom = 0.9f;
  static constexpr float kSlowRefreshSeconds = 2.0f;

  static const ReloadDesc& GamePlay();
  static const ReloadDesc& CustomScene();
  static const ReloadDesc& CityMode();

  // Taken by value: the routine outlives the call.
  static Routine ReloadScene(ReloadDesc desc, LoadingOverlay overlay);
  // Step one on its own: flips "_Loading" and, when alternating, sets the background.
  static void PickBackground(const ReloadDesc& desc, const LoadingOverlay& overlay);
};

}  // namespace parkade
