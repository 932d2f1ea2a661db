// Every control of every scene calls an operation that exists: the build of each scene ends
// with the check, and a misspelt binding fails the load, naming the control and the name.
#include <gtest/gtest.h>

#include <string>

#include "app/GameSession.h"
#include "core/SceneOrder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/BindingCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"

namespace parkade::test {
namespace {

Button* FirstButton(GameObject& g) {
  if (auto* b = g.GetComponent<Button>()) return b;
  for (auto& c : g.children())
    if (Button* b = FirstButton(*c)) return b;
  return nullptr;
}

TEST(SceneBindings, EveryScenesControlsCallOperationsThatExist) {
  for (int index = 0; index < static_cast<int>(SceneOrder::kNames.size()); ++index) {
    SCOPED_TRACE(SceneOrder::kNames[static_cast<std::size_t>(index)]);
    GameSession session({});
    session.Boot(index);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), SceneOrder::kNames[static_cast<std::size_t>(index)])
        << "the scene did not build";
    session.RunFrames(3);  // what the managers bind when they start counts too
    for (const std::string& problem : BindingCheck::Problems(SceneManager::GetActiveScene()))
      ADD_FAILURE() << problem;
  }
}

TEST(SceneBindings, AMisspeltBindingFailsTheBuildOfItsSceneAndNamesTheControl) {
  GameSession session({});
  session.Boot(SceneOrder::kMainMenu);
  SceneManager& sm = session.engine().sceneManager();
  const SceneBuilder parking = sm.buildList()[SceneOrder::kGamePlay].builder;
  std::string path;
  sm.SetBuilder(SceneOrder::kGamePlay, BindingCheck::Checked([&](SceneBuild& b) {
    parking(b);
    b.Step([&](Scene& s) {
      for (auto& root : s.roots())
        if (Button* button = FirstButton(*root)) {
          Bind(button, "GameManger.Pause_fnu");
          path = Ui::PathOf(button->gameObject());
          return;
        }
    });
  }));
  auto op = SceneManager::LoadSceneAsync(SceneOrder::GamePlay);
  for (int i = 0; i < 600 && !op->failed() && !op->isDone(); ++i) session.RunFrames(1);
  ASSERT_TRUE(op->failed());
  ASSERT_FALSE(path.empty());
  EXPECT_NE(op->error().find(path + ": no operation named \"GameManger.Pause_fnu\""), std::string::npos) << op->error();
  session.RunFrames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), SceneOrder::MainMenu) << "the menu stays";
}

}  // namespace
}  // namespace parkade::test
