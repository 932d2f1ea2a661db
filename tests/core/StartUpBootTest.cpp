// A whole headless session from launch: the start-up scene's loading screen carries the
// player to the menu, its bar moving, and the two services live on into the menu.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/StartUpScene.h"
#include "core/AdsManager.h"
#include "core/LoadingDisplay.h"
#include "core/SoundManager.h"
#include "core/StoreKeys.h"
#include "platform/ads/AdNetwork.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace parkade::test {
namespace {

TEST(StartUpBoot, TheLoadingScreenCarriesThePlayerToTheMenuAndTheServicesStay) {
  GameSession s({});
  s.store().SetInt(StoreKeys::LoadScene, 3);  // a stale hand-off is ignored at launch
  // The menu as content builds it, plus a few extra steps so its load shows some progress.
  auto& sm = s.engine().sceneManager();
  SceneBuilder menu = sm.buildList()[1].builder;
  sm.SetBuilder(1, [menu](SceneBuild& b) {
    if (menu) menu(b);
    for (int i = 0; i < 8; ++i) b.Step([](Scene&) {});
  });
  s.Boot(0);

  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex(), 0);
  GameObject* bar = GameObject::Find("Canvas/Loading/LoadingBar");
  GameObject* percent = GameObject::Find("Canvas/Loading/LoadingPercentage");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(percent, nullptr);
  EXPECT_NE(GameObject::Find("Canvas/Loading/Title"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Loading")->GetComponent<Image>()->sprite,
            StartUpScene::LoadingBackground(0));
  const Ref<Image> fill = bar->GetComponent<Image>();
  const Ref<Text> label = percent->GetComponent<Text>();
  EXPECT_EQ(fill->fillMethod, Image::FillMethod::Horizontal);

  std::vector<float> seen;
  for (int frame = 0; frame < 600 && SceneManager::GetActiveScene().name() != "MainMenu"; ++frame) {
    s.RunFrames(1);
    if (!fill) break;
    if (seen.empty() || fill->fillAmount != seen.back()) seen.push_back(fill->fillAmount);
    EXPECT_EQ(label->text, LoadingDisplay::PercentText(fill->fillAmount));
  }
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  ASSERT_GE(seen.size(), 3u) << "the bar moved while the menu loaded";
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

  ASSERT_TRUE(SoundManager::Instance);
  ASSERT_TRUE(AdsManager::Instance);
  EXPECT_EQ(SoundManager::Instance->gameObject().scene(), &s.engine().persistentScene());
  EXPECT_EQ(AdsManager::Instance->gameObject().scene(), &s.engine().persistentScene());
  EXPECT_TRUE(SoundManager::Instance->MainMenuMusic);
  EXPECT_TRUE(SoundManager::Instance->BgAudioSource->loop);
  EXPECT_TRUE(AdNetwork::Agent().initialised());
  EXPECT_EQ(s.store().GetInt(StoreKeys::LoadScene), 3) << "read, never rewritten";

  // Both stay through later loads.
  const SoundManager* sound = SoundManager::Instance.get();
  SceneManager::LoadScene("GamePlay");
  s.RunFrames(2);
  EXPECT_EQ(SoundManager::Instance.get(), sound);
  EXPECT_TRUE(AdsManager::Instance);
}

}  // namespace
}  // namespace parkade::test
