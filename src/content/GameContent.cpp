#include "content/GameContent.h"

#include "content/CarTemplates.h"
#include "content/GamePlayScene.h"
#include "content/MainMenuScene.h"
#include "content/StartUpScene.h"
#include "core/CoreOperations.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {

void InstallContent(Engine& engine) {
  RegisterCoreOperations();
  CarTemplates::RegisterAll();
  auto& sm = engine.sceneManager();
  sm.SetBuilder(0, StartUpScene::Build);
  sm.SetBuilder(1, MainMenuScene::Install());
  GamePlayScene::Register();
  sm.SetBuilder(2, GamePlayScene::Build);
  for (int i = 3; i <= 4; ++i) {
    sm.SetBuilder(i, [](SceneBuild& b) {
      b.Step([](Scene& s) { s.Create("Main Camera"); });
    });
  }
}

}  // namespace parkade
