// Driving the course: hits and the fourth that fails the run, the finish that pays and ends
// the counting, the restart on the same course, and the autopilot driving a sample of
// courses with a few cars through the real controls and physics (all of them: the bench).
#include <algorithm>
#include <string>

#include "CustomFixture.h"
#include "custom/CourseAutopilot.h"
#include "parking/Autopilot.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/scene/Time.h"
#include "platform/ui/EventSystem.h"
#include "platform/vehicle/VehicleCamera.h"

namespace parkade::test {
namespace {

class Drive : public CustomFixture {
 protected:
  // A short course, driven from its start: the car stands on CarPos and takes input.
  void Driving(const std::vector<int>& course = {0}, int car = 0) {
    Boot(car);
    Lay(course);
    ASSERT_TRUE(UntilDriving());
  }
  GameObject& Target() { return *GameObject::FindWithTag("Target"); }
  bool Sent(const std::string& e) {
    const auto& all = AnalyticsService::Events();
    return std::find(all.begin(), all.end(), e) != all.end();
  }
};

TEST_F(Drive, TheFourthHitFailsTheRunAndOpensTheFailPanelTwoSecondsLater) {
  Driving();
  // Each touch is of another kerb: touching the same one again at once is the same touch.
  for (int hit = 1; hit <= 3; ++hit) Touch(*Probe("Obstacle"));
  EXPECT_EQ(M().RemaingCount, 3);
  EXPECT_TRUE(M().isComplete);
  EXPECT_FALSE(Shown(M().countImg[2]));
  EXPECT_TRUE(Shown(M().countImg[3]));
  Touch(*Probe("Obstacle"));
  EXPECT_EQ(M().ReMaingHits->text, "4");
  EXPECT_FALSE(M().isComplete);
  EXPECT_FALSE(Shown(M().ControlPanel));
  EXPECT_TRUE(Sent("Custom FailLevel"));
  EXPECT_FALSE(Shown(M().FailPanel));
  Seconds(2.1);
  EXPECT_TRUE(Shown(M().FailPanel));
  EXPECT_EQ(M().activePanel.get(), M().FailPanel.get());
  EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Drive, HitsAfterTheFinishAreCountedButNeverFailTheRun) {
  Driving();
  Store().SetInt(StoreKeys::TotalCoins, 40);
  Touch(Target());
  EXPECT_EQ(Store().GetInt(StoreKeys::TotalCoins), 140);
  EXPECT_TRUE(Shown(M().BeforeCompletePanel));
  EXPECT_TRUE(Sent("Custom LevelComplete"));
  for (int hit = 1; hit <= 5; ++hit) Touch(*Probe("Obstacle"));
  EXPECT_EQ(M().RemaingCount, 4);
  Seconds(2.5);
  EXPECT_FALSE(Shown(M().FailPanel));
  EXPECT_FALSE(Sent("Custom FailLevel"));
  EXPECT_EQ(Time::timeScale(), 1.0f);
  // The pause runs its six seconds, then the completion panel counts up to the new total.
  Seconds(4.0);
  EXPECT_TRUE(Shown(M().CompletePanel));
  EXPECT_EQ(M().activePanel.get(), M().CompletePanel.get());
  Seconds(2.5);
  EXPECT_EQ(M().CompleteReward->text, "140");
}

// The +200 of the completion panel counts on from where the last count-up stopped.
TEST_F(Drive, TwoHundredMoreCountUpFromWhereTheCountStopped) {
  Driving();
  Touch(Target());
  ASSERT_TRUE(RunUntil([&] { return Shown(M().CompletePanel); }, 8.0));
  Seconds(2.5);
  ASSERT_EQ(M().CompleteReward->text, "100");
  M().Coin_fun2();
  EXPECT_EQ(Store().GetInt(StoreKeys::TotalCoins), 300);
  Seconds(1.0);
  const int midway = std::stoi(M().CompleteReward->text);
  EXPECT_GT(midway, 100);
  EXPECT_LT(midway, 300);
  Seconds(3.5);
  EXPECT_EQ(M().CompleteReward->text, "300");
}

// A balance at the top of the range stays there: the finish and the video add without
// wrapping round to a negative balance.
TEST_F(Drive, TheFinishAndTheVideoNeverWrapTheBalance) {
  Driving();
  Store().SetInt(StoreKeys::TotalCoins, 2147483600);
  M().Complete_fun();
  EXPECT_EQ(Store().GetInt(StoreKeys::TotalCoins), 2147483647);
  M().Coin_fun2();
  EXPECT_EQ(Store().GetInt(StoreKeys::TotalCoins), 2147483647);
}

// Restarted from the completion panel: the same pieces, the car back on its start in the
// chase view and forward gear, the arrow over the place again, hits counted again after two
// seconds, another 100 coins.
TEST_F(Drive, ARestartDrivesTheSameCourseAgainAndPaysAnotherHundred) {
  Driving({3, 8});
  const std::vector<GameObject*> course{M().levelDesign[1].get(), M().levelDesign[2].get()};
  Tap(M().GearUPBtn.get());  // into reverse
  Tap(&M().ControlPanel->transform().Find("CameraView")->gameObject());  // the car-mounted view
  ASSERT_TRUE(M().isGear && M().isCamera);
  GameObject* arrow = &Target().parent()->transform().Find("Arrow")->gameObject();
  ASSERT_TRUE(arrow->activeInHierarchy());
  Touch(*Probe("Obstacle"));
  Touch(Target());
  EXPECT_FALSE(arrow->activeInHierarchy()) << "the arrow over the place goes once the car is in";
  ASSERT_TRUE(RunUntil([&] { return Shown(M().CompletePanel); }, 8.0));
  Tap(&M().CompletePanel->transform().Find("Card/Restart")->gameObject());
  EXPECT_FALSE(Shown(M().CompletePanel));
  ASSERT_TRUE(UntilDriving());
  EXPECT_TRUE(arrow->activeInHierarchy()) << "and shows the way again on the next drive";
  EXPECT_EQ(M().levelDesign.size(), 3u);
  EXPECT_EQ(M().levelDesign[1].get(), course[0]);
  EXPECT_EQ(M().levelDesign[2].get(), course[1]);
  EXPECT_LT(glm::length(Car()->transform().position() - M().CarPos->position()), 0.3f);
  EXPECT_FALSE(M().isGear);
  EXPECT_FALSE(M().isCamera);
  EXPECT_GT(M().playerCarController->currentGear(), 0);
  EXPECT_TRUE(M().drvCamera->GetComponent<VehicleCamera>()->enabled());
  EXPECT_EQ(M().RemaingCount, 0);
  EXPECT_TRUE(Shown(M().countImg[0]));
  Touch(Target());
  EXPECT_EQ(Store().GetInt(StoreKeys::TotalCoins), 200);
}

// After a failed run the restart brings the hits back only once two seconds have passed.
TEST_F(Drive, AfterAFailedRunHitsCountAgainTwoSecondsAfterTheRestart) {
  Driving();
  for (int hit = 0; hit < 4; ++hit) Touch(*Probe("Obstacle"));
  Seconds(2.1);
  ASSERT_TRUE(Shown(M().FailPanel));
  M().ReStart_fun();
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(Shown(M().FailPanel));
  Touch(*Probe("Obstacle"));
  EXPECT_EQ(M().RemaingCount, 4);  // the rules are still off
  Seconds(2.05);
  EXPECT_EQ(M().RemaingCount, 0);
  EXPECT_EQ(M().ReMaingHits->text, "0");
  for (const auto& marker : M().countImg) EXPECT_TRUE(Shown(marker));
  ASSERT_TRUE(UntilDriving());
  Touch(*Probe("Obstacle"));
  EXPECT_EQ(M().RemaingCount, 1);
}

// A sample of the courses, each driven to its target by the autopilot without a touch.
TEST_F(Drive, TheAutopilotDrivesASampleOfCoursesWithoutATouch) {
  struct Run {
    std::vector<int> course;
    int car;
  };
  const Run runs[] = {{{}, 0}, {{3, 8, 4}, 5}, {{6, 7, 9}, 7}, {{5, 2, 1}, 6}, {{4, 0, 4}, 8}};
  for (const Run& r : runs) {
    std::string name = "car " + std::to_string(r.car + 1) + ":";
    for (int n : r.course) name += " " + std::to_string(n);
    SCOPED_TRACE(name);
    Boot(r.car);
    Lay(r.course);
    ASSERT_TRUE(UntilDriving());
    std::string why;
    ASSERT_TRUE(Autopilot::Switch(true, &why)) << why;
    const bool parked = RunUntil([&] { return Shown(M().BeforeCompletePanel); }, 90.0);
    EXPECT_TRUE(parked) << "the car ended at " << Car()->transform().position().x << ", "
                        << Car()->transform().position().z;
    EXPECT_EQ(M().RemaingCount, 0);
  }
}

// The course's row of the HUD's and the panels' table, on the course's own controls.
TEST_F(Drive, TheHudAndPanelsActAsTheCoursesRowSays) {
  Driving();
  VehicleController& car = *M().playerCarController;
  Rigidbody& body = *Car()->GetComponent<Rigidbody>();
  Tap(M().GearUPBtn.get());
  EXPECT_EQ(car.currentGear(), -1);
  EXPECT_EQ(car.reverseSpeedLimit(), 10.0f);
  Tap(M().GearUPBtn.get());
  EXPECT_EQ(car.currentGear(), 1);
  EXPECT_EQ(car.forwardSpeedLimit(), 20.0f);

  Tap(&M().ControlPanel->transform().Find("Pause")->gameObject());
  EXPECT_EQ(M().activePanel.get(), M().PausePanel.get());
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Tap(&M().PausePanel->transform().Find("Card/Resume")->gameObject());
  EXPECT_FALSE(body.isKinematic());

  // Vibration changes without a control selected; closing the settings frees the body.
  const int vibrate = Store().GetInt(StoreKeys::Vibrate);
  EventSystem::SetSelectedGameObject(nullptr);
  M().Vibrate_fun();
  EXPECT_NE(Store().GetInt(StoreKeys::Vibrate), vibrate);
  M().Setting_fun();
  body.set_isKinematic(true);
  M().BackSetting_fun();
  EXPECT_FALSE(body.isKinematic());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Drive, TheAutopilotNeedsACarOnTheCourse) {
  Boot();
  std::string why;
  EXPECT_FALSE(Autopilot::Switch(true, &why));
  EXPECT_EQ(why, "the course is not being driven yet");
}

}  // namespace
}  // namespace parkade::test
