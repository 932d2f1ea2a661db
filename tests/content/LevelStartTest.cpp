// The start of a parking run: which level and car the hand-off builds, where they go, what
// the scene shows and sends when it starts, and the confetti's move onto the parking place.
#include <string>

#include "GamePlayFixture.h"
#include "parking/LevelsData.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/ui/Image.h"

namespace parkade::test {
namespace {

// Boots the parking scene with a hand-off of mode, level index and car index, lets some frames or
// seconds pass, and compares what the manager built with the level's own data. The helpers for
// booting, stepping time and reaching the manager, car and HUD come from GamePlayFixture. The
// checks need at least one frame after Boot.
class LevelStart : public GamePlayFixture {};

TEST_F(LevelStart, TheHandOffPicksTheLevelTheCarTheParentAndTheWheelPicture) {
  struct Case {
    HandOff h;
    const char* parent;
    const char* carName;
  };
  // The hand-off counts from 0 and the scene from 1: {1, 3, 9} gives level 4 of the pro mode and
  // Car-10.
  const Case cases[] = {{{0, 0, 0}, "StarterMode_Parent", "Car-1"},
                        {{1, 3, 9}, "ProMode_Parent", "Car-10"},
                        {{2, 4, 4}, "ModernMode_Parent", "Car-5"},
                        {{3, 1, 7}, "ArcadeMode_Parent", "Car-8"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parent);
    // Events add up across boots, so they are cleared before each one to make the exact list below
    // hold.
    AnalyticsService::Clear();
    Boot(c.h);
    Frames(1);
    EXPECT_EQ(M().ModeID, c.h.mode);
    EXPECT_EQ(M().LevelNumber, c.h.levelIndex + 1);
    EXPECT_EQ(TextOf(M().LevelNo), std::to_string(c.h.levelIndex + 1));
    ASSERT_TRUE(M().lvl);
    EXPECT_EQ(M().lvl->parent()->name(), c.parent);
    EXPECT_EQ(M().lvl->GetComponent<LevelsData>()->levelNo, c.h.levelIndex + 1);
    EXPECT_EQ(Car()->name().rfind(c.carName, 0), 0u) << Car()->name();
    const Transform& start = M().lvl->GetComponent<LevelsData>()->CarPos->transform();
    // The car has already lived through a frame, so it may be a little off its start; the reset
    // point may not.
    EXPECT_LT(glm::length(Car()->transform().position() - start.position()), 0.1f);
    EXPECT_LT(glm::length(M().ResetPostion->position() - start.position()), 1e-4f);
    const SpriteRef wheel = M().SteeringWheel->GetComponent<Image>()->sprite;
    if (c.h.mode <= 2) {
      EXPECT_EQ(wheel, M().SteeringSprite[static_cast<std::size_t>(c.h.mode)]);
    } else {
      EXPECT_EQ(wheel, M().SteeringSprite[0]) << "the arcade keeps the scene's own picture";
    }
    EXPECT_EQ(AnalyticsService::Events(),
              (std::vector<std::string>{"Generac GamePlay", "GamePlay" + std::to_string(c.h.mode)}));
    const std::vector<std::string> sounds = Sounds();
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(sounds[1], "EngineStart");
    EXPECT_EQ(sounds[2], "NextClick") << "the control type's click";
    EXPECT_FALSE(Hud()->activeSelf()) << "the HUD waits for the intro";
  }
}

TEST_F(LevelStart, TheConfettiSitsOnThePlaceFromTenSecondsOn) {
  Boot({0, 1, 0});
  Frames(1);
  GameObject* finish = GameObject::FindWithTag("Finish");
  ASSERT_EQ(M().particles_->parent(), finish);
  const glm::vec3 attached = M().particles_->transform().localPosition();
  Seconds(9.5);
  EXPECT_EQ(M().particles_->transform().localPosition(), attached);
  // 9.5 and 0.6 seconds add up to 10.1, so the two checks lie on either side of the ten second
  // mark.
  Seconds(0.6);
  EXPECT_EQ(M().particles_->transform().localPosition(), glm::vec3(0.0f));
}

TEST_F(LevelStart, WithoutALevelTheCarStaysWhereItsTemplatePutItAndTheSceneRuns) {
  Boot({5, 0, 0});  // a mode id outside 0 to 3 builds no level
  Frames(5);
  EXPECT_FALSE(M().lvl);
  ASSERT_NE(Car(), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "GamePlay");
  EXPECT_TRUE(Hud()->activeSelf()) << "the player still gets the controls";
}

}  // namespace
}  // namespace parkade::test
