#pragma once
// loadingScreen: the loading screen of the start-up scene and of the menu's LoadingPanel.
// Enabling its object starts a load:
//
//   1. "LoadScene" (absent reads 0) is read into currentScene
//   2. after LoadingTime seconds the load starts: in the start-up scene (build index 0)
//      always build index 1, the menu; anywhere else the stored index (never written: 0,
//      the start-up scene, which then goes on to the menu)
//   3. every frame until the load is done the bar and the percentage show its progress
//   4. the new scene replaces this one, and the routine ends with it
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade {

class loadingScreen : public Behaviour {
  PARKADE_COMPONENT(loadingScreen)
 public:
  Ref<Text> LoadingPercentage;
  Ref<Image> LoadingBar;
  float LoadingTime = 0.0f;  // seconds before the load starts, set with the scene

  void OnEnable() override;
  int sceneToLoad() const { return currentScene; }

 private:
  Routine LoadAfterDelay();
  int currentScene = 0;
};

}  // namespace parkade
