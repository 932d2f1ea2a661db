// Every control of every scene calls an operation that exists: the build of each scene ends
// with the check, and a misspelt binding fails the load, naming the control and the name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/GameSession.h"
#include "core/RewardDispatch.h"
#include "core/SceneOrder.h"
#include "platform/device/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/BindingCheck.h"
#include "platform/ui/Button.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiControl.h"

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

void CollectRewarded(GameObject& g, std::vector<std::pair<std::string, Binding>>& out) {
  for (UiControl* c : g.GetComponents<UiControl>())
    for (const UiBindingList& list : c->BindingLists())
      for (const Binding& b : *list.bindings)
        if (b.opName() == "ShowRewarded") out.emplace_back(Ui::PathOf(g), b);
  for (auto& child : g.children()) CollectRewarded(*child, out);
}

// Every rewarded button asks for a kind that pays, and on the manager of its own scene: a
// parking button asking for a menu kind would pay nothing where the player is.
TEST(SceneBindings, EveryRewardedButtonAsksForAKindItsOwnSceneIsPaid) {
  int seen = 0;
  for (int index : {SceneOrder::kMainMenu, SceneOrder::kGamePlay, SceneOrder::kCityMode}) {
    GameSession session({});
    session.Boot(index);
    session.RunFrames(3);
    std::vector<std::pair<std::string, Binding>> rewarded;
    for (auto& root : SceneManager::GetActiveScene().roots()) CollectRewarded(*root, rewarded);
    for (const auto& [path, b] : rewarded) {
      SCOPED_TRACE(path);
      ASSERT_EQ(b.args.size(), 1u);
      const RewardPayout* row = RewardDispatch::Find(AsInt(b.args[0]));
      ASSERT_NE(row, nullptr) << "kind " << AsInt(b.args[0]) << " pays nothing";
      EXPECT_EQ(std::string(row->manager), b.className());
      ++seen;
    }
  }
  EXPECT_GT(seen, 0);
}

// The rate-us card of each driving scene opens the rating page through its own manager.
TEST(SceneBindings, EachDrivingScenesRateButtonOpensTheRatingPage) {
  for (int index : {SceneOrder::kGamePlay, SceneOrder::kCityMode}) {
    SCOPED_TRACE(SceneOrder::kNames[static_cast<std::size_t>(index)]);
    GameSession session({});
    session.Boot(index);
    session.RunFrames(3);
    GameObject* canvas = SceneManager::GetActiveScene().FindRoot("Canvas");
    ASSERT_NE(canvas, nullptr);
    Transform* panel = canvas->transform().Find("RateUsPanel");
    Transform* rate = canvas->transform().Find("RateUsPanel/Card/Rate");
    ASSERT_TRUE(panel && rate);
    panel->gameObject().SetActive(true);  // as the completion of every third level opens it
    const std::size_t before = Device::openedUrls().size();
    rate->gameObject().GetComponent<Button>()->Click();
    ASSERT_EQ(Device::openedUrls().size(), before + 1);
    EXPECT_EQ(Device::openedUrls().back(), "https://parkade.example/rate");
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
