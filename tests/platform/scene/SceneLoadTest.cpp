/*
 * Checks scene loading, at once and in the background, and templates built from registered
 * resources. Scenes come from a build list plus a builder per index, whose steps a background load
 * works through over several frames. The old scene stays active until a load completes, and a
 * refused request leaves it in place.
 */
#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"

namespace parkade::test {
namespace {

class SceneLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.sceneManager().SetBuildList({{"StartUp", {}}, {"MainMenu", {}}, {"GamePlay", {}}});
    engine.sceneManager().SetBuilder(2, [](SceneBuild& b) {
      // Four steps make each one worth a quarter of the progress.
      for (int i = 0; i < 4; ++i)
        b.Step([i](Scene& s) { s.Create("part" + std::to_string(i)); });
    });
    engine.sceneManager().SetBuilder(1, [](SceneBuild& b) {
      b.Step([](Scene& s) { s.Create("menu"); });
    });
    engine.LoadSceneNow(1);
  }
  Engine engine;
};

TEST_F(SceneLoad, AsyncLoadReportsRealProgressThenReplacesTheWholeScene) {
  auto op = SceneManager::LoadSceneAsync("GamePlay");
  ASSERT_TRUE(op);
  std::vector<float> seen;
  while (!op->isDone()) {
    // Stops the loop if the load never finishes.
    ASSERT_LT(seen.size(), 20u);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu") << "not replaced before done";
    engine.RunFrame(1.0f / 60);
    seen.push_back(op->progress());
  }
  // The first frame still reports 0, then the four steps each add 0.25.
  EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 2);
  EXPECT_EQ(GameObject::Find("menu"), nullptr);
  EXPECT_NE(GameObject::Find("part3"), nullptr);
}

TEST_F(SceneLoad, ALoadReplacedByALaterOneSaysSoInsteadOfNeverFinishing) {
  auto first = SceneManager::LoadSceneAsync("GamePlay");
  engine.RunFrame(1.0f / 60);
  auto second = SceneManager::LoadSceneAsync("MainMenu");
  // Replacing a load marks the earlier one as failed at once, with the newer scene's name in its
  // error. It never counts as done, so code waiting on isDone() alone would wait forever.
  EXPECT_TRUE(first->failed());
  EXPECT_NE(first->error().find("MainMenu"), std::string::npos) << first->error();
  for (int i = 0; i < 10 && !second->isDone(); ++i) engine.RunFrame(1.0f / 60);
  EXPECT_TRUE(second->isDone());
  EXPECT_FALSE(second->failed());
  EXPECT_FALSE(first->isDone());
}

TEST_F(SceneLoad, LoadAtOnceHappensAtTheEndOfTheFrame) {
  EXPECT_TRUE(SceneManager::LoadScene("GamePlay"));
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  engine.RunFrame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
}

TEST_F(SceneLoad, UnknownScenesAndResourcesGiveAClearErrorAndChangeNothing) {
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  // The build list has three entries, so valid indices are 0 to 2.
  EXPECT_FALSE(SceneManager::LoadScene(9));
  // A bad request still returns an operation, and its failed() carries the result.
  auto op = SceneManager::LoadSceneAsync(-1);
  EXPECT_TRUE(op->failed());
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Resources::Load("_PrefabCarModels\\Car-99"), nullptr);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("\"Nowhere\""), std::string::npos) << err;
  EXPECT_NE(err.find("build index 9"), std::string::npos) << err;
  EXPECT_NE(err.find("_PrefabCarModels\\Car-99"), std::string::npos) << err;
  engine.RunFrame(0.02f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
}

TEST_F(SceneLoad, ResourcesBuildATemplateOnceAndInstantiateCopies) {
  int builds = 0;
  // The builder fills in an existing root and runs on the first Load only; later loads return the
  // same template.
  Resources::Register("_PrefabCarModels\\Car-1", [&](GameObject& root) {
    ++builds;
    GameObject::Create("body", &root);
  });
  GameObject* t1 = Resources::Load("_PrefabCarModels\\Car-1");
  GameObject* t2 = Resources::Load("_PrefabCarModels\\Car-1");
  ASSERT_NE(t1, nullptr);
  EXPECT_EQ(t1, t2);
  EXPECT_EQ(builds, 1);
  // The name is the part of the path after the backslash.
  EXPECT_EQ(t1->name(), "Car-1");
  EXPECT_EQ(GameObject::Find("Car-1"), nullptr) << "templates are not in the running scenes";
  GameObject* car = Instantiate(t1);
  // The copy keeps the template's name unchanged, so the same search that found nothing before now
  // finds it.
  EXPECT_EQ(GameObject::Find("Car-1"), car);
  EXPECT_NE(car->transform().Find("body"), nullptr);
}

}  // namespace
}  // namespace parkade::test
