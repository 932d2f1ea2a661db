// A level file the game cannot read: the player gets a card that names the file and the
// field, time stands, the HUD stays hidden, and its button leads home.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GamePlayFixture.h"
#include "content/levels/LevelLibrary.h"
#include "platform/device/Input.h"
#include "platform/store/TempDir.h"
#include "platform/ui/Button.h"

namespace parkade::test {
namespace {

class BrokenLevelCard : public GamePlayFixture {
 protected:
  // The first starter level with one field spoilt, in a folder of its own.
  std::filesystem::path SpoiltCopy() {
    std::ifstream in(LevelLibrary::FileOf(0, 1));
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string good = "\"format\": 1";
    json.replace(json.find(good), good.size(), "\"format\": 2");
    std::filesystem::create_directories(dir_.path() / "starter");
    const std::filesystem::path file = dir_.path() / "starter" / "01.json";
    std::ofstream(file) << json;
    return file;
  }
  TempDir dir_;
};

TEST_F(BrokenLevelCard, ABadLevelFileIsShownWithItsFileAndFieldAndTheCardLeadsHome) {
  const std::filesystem::path file = SpoiltCopy();
  Boot({}, [&](SettingsStore&) { LevelLibrary::RegisterFile(LevelLibrary::PathPrefix(0) + "1", file); });
  Frames(30);
  ASSERT_TRUE(M().BrokenLevelPanel);
  EXPECT_TRUE(M().BrokenLevelPanel->activeInHierarchy());
  EXPECT_EQ(TextOf(M().BrokenLevelText), "starter/01.json: format: this game reads format 1");
  EXPECT_FALSE(M().lvl) << "no half-built level";
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Seconds(5.0);
  EXPECT_FALSE(Hud()->activeInHierarchy()) << "the intro never lands on a level that is not there";
  Input::SetKey(Key::Space, true);  // nor does the skip key
  Frames(2);
  Input::SetKey(Key::Space, false);
  Frames(2);
  EXPECT_FALSE(Hud()->activeInHierarchy());

  GameObject* home = Below(*M().BrokenLevelPanel, "Home");
  ASSERT_NE(home, nullptr);
  ASSERT_FALSE(home->GetComponent<Button>()->onClick.empty());
  home->GetComponent<Button>()->onClick[0].Fire();
  Frames(2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "MainMenu");
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(BrokenLevelCard, AGoodLevelNeverShowsTheCard) {
  Boot();
  Frames(2);
  ASSERT_TRUE(M().BrokenLevelPanel);
  EXPECT_FALSE(M().BrokenLevelPanel->activeSelf());
  EXPECT_TRUE(M().lvl);
}

}  // namespace
}  // namespace parkade::test
