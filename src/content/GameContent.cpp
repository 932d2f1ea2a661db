/*
 * Prepares the game's content at start: registers the operations that controls call by name and
 * the car templates, then gives each scene index its builder. Once the builders are in place, they
 * are wrapped in the binding check.
 */
#include "content/GameContent.h"

#include "content/CarTemplates.h"
#include "content/CityModeScene.h"
#include "content/CustomScene.h"
#include "content/GamePlayScene.h"
#include "content/MainMenuScene.h"
#include "content/StartUpScene.h"
#include "core/CoreOperations.h"
#include "core/SceneOrder.h"
#include "menu/StartUpPrivacy.h"
#include "platform/scene/Engine.h"
#include "platform/ui/BindingCheck.h"

namespace parkade {

void InstallContent(Engine& engine) {
  RegisterCoreOperations();
  StartUpPrivacy::RegisterOperations();
  CarTemplates::RegisterAll();
  auto& sm = engine.sceneManager();
  // The order is installed before any builder is set, and the loop at the end wraps whatever
  // builder each entry holds by then. Set a new scene's builder above that loop, or it goes
  // unchecked.
  SceneOrder::Install(sm);
  sm.SetBuilder(SceneOrder::kStartUp, StartUpScene::Build);
  // Unlike the other scenes, the menu's Install is called here, and what it returns becomes the
  // builder.
  sm.SetBuilder(SceneOrder::kMainMenu, MainMenuScene::Install());
  GamePlayScene::Register();
  sm.SetBuilder(SceneOrder::kGamePlay, GamePlayScene::Build);
  CustomScene::Register();
  sm.SetBuilder(SceneOrder::kCustomScene, CustomScene::Build);
  CityModeScene::Register();
  sm.SetBuilder(SceneOrder::kCityMode, CityModeScene::Build);
  // Every scene ends its build by checking that its controls call operations that exist.
  for (int i = 0; i < static_cast<int>(sm.buildList().size()); ++i)
    sm.SetBuilder(i, BindingCheck::Checked(sm.buildList()[static_cast<std::size_t>(i)].builder));
}

}  // namespace parkade
