#include "content/GameContent.h"

#include "content/CarTemplates.h"
#include "content/CityModeScene.h"
#include "content/ComingSoonScene.h"
#include "content/GamePlayScene.h"
#include "content/MainMenuScene.h"
#include "content/StartUpScene.h"
#include "core/CoreOperations.h"
#include "platform/scene/Engine.h"

namespace parkade {

void InstallContent(Engine& engine) {
  RegisterCoreOperations();
  CarTemplates::RegisterAll();
  auto& sm = engine.sceneManager();
  sm.SetBuilder(0, StartUpScene::Build);
  sm.SetBuilder(1, MainMenuScene::Install());
  GamePlayScene::Register();
  sm.SetBuilder(2, GamePlayScene::Build);
  ComingSoonScene::Register();
  sm.SetBuilder(3, ComingSoonScene::Builder("Custom course"));
  CityModeScene::Register();
  sm.SetBuilder(4, CityModeScene::Build);
}

}  // namespace parkade
