// The planner's pieces: Reeds-Shepp paths end where they were asked to, the body boxes
// overlap and part as boxes do, and the search finds a way into a bay between parked cars
// that the exact body check passes, or reports that there is none.
#include <gtest/gtest.h>

#include <cmath>

#include "levelgen/CarFootprint.h"
#include "levelgen/FreeSpace.h"
#include "levelgen/HybridPlanner.h"
#include "levelgen/ReedsShepp.h"

namespace parkade::test {
namespace {

constexpr float kPi = 3.14159265f;

TEST(ReedsShepp, EveryCandidateEndsAtTheGoalPose) {
  const Pose2 from{{2.0f, -3.0f}, 0.4f};
  const Pose2 goals[] = {
      {{2.0f, 7.0f}, 0.4f},          // straight on
      {{12.0f, 4.0f}, kPi * 0.5f},   // a right turn ahead
      {{-6.0f, 1.0f}, -kPi * 0.5f},  // a left turn
      {{2.5f, -9.0f}, 0.4f},         // straight back
      {{4.0f, -3.5f}, 0.4f + kPi},   // turned round on the spot: needs reversing
      {{0.0f, -2.0f}, 0.2f},         // a sideways shuffle, shorter than the turning circle
  };
  for (const Pose2& goal : goals) {
    const auto paths = ReedsShepp::Candidates(from, goal, 6.0f);
    ASSERT_FALSE(paths.empty());
    for (const auto& p : paths) {
      const auto samples = ReedsShepp::Sampled(from, p, 6.0f, 0.25f);
      ASSERT_FALSE(samples.empty());
      const Pose2 end = samples.back().pose;
      EXPECT_LT(glm::length(end.pos - goal.pos), 0.1f) << goal.pos.x << ", " << goal.pos.y;
      EXPECT_LT(std::fabs(WrapAngle(end.yaw - goal.yaw)), 0.02f);
    }
  }
}

TEST(ReedsShepp, TheShortestWayStraightOnIsTheDistanceAndBackingUpIsMarked) {
  const Pose2 from{{0.0f, 0.0f}, 0.0f};
  const auto ahead = ReedsShepp::Candidates(from, {{0.0f, 9.0f}, 0.0f}, 5.0f);
  EXPECT_NEAR(ReedsShepp::Length(ahead.front()), 9.0f, 1e-3f);
  const auto back = ReedsShepp::Candidates(from, {{0.0f, -4.0f}, 0.0f}, 5.0f);
  const auto samples = ReedsShepp::Sampled(from, back.front(), 5.0f, 0.5f);
  for (const auto& s : samples) EXPECT_TRUE(s.reverse);
}

TEST(Obb, OverlapGapAndContainment) {
  const Obb a{{0.0f, 0.0f}, {1.0f, 2.0f}, 0.0f};
  struct Case {
    Obb b;
    bool overlaps;
    float gap;
  };
  const Case cases[] = {
      {{{2.5f, 0.0f}, {1.0f, 1.0f}, 0.0f}, false, 0.5f},   // beside, half a metre off
      {{{1.9f, 0.0f}, {1.0f, 1.0f}, 0.0f}, true, 0.0f},    // just into it
      {{{0.0f, 3.5f}, {1.0f, 1.0f}, kPi / 4}, false, 0.0936f},  // a diamond off the end: its corner is nearest
      {{{2.2f, 2.2f}, {1.0f, 1.0f}, kPi / 4}, true, 0.0f},  // the diamond's corner cuts the box's
  };
  for (const Case& c : cases) {
    EXPECT_EQ(a.Overlaps(c.b), c.overlaps) << c.b.centre.x << ", " << c.b.centre.y;
    EXPECT_EQ(c.b.Overlaps(a), c.overlaps);
    EXPECT_NEAR(Gap(a, c.b), c.gap, 0.02f);
  }
  EXPECT_TRUE(a.Contains({{0.0f, 0.5f}, {0.5f, 1.0f}, 0.1f}));
  EXPECT_FALSE(a.Contains({{0.0f, 0.5f}, {0.5f, 1.0f}, 1.0f})) << "turned, its corners stick out";
}

// A bay between two parked cars at the top of an open floor.
class BayFixture : public ::testing::Test {
 protected:
  static constexpr float kBayX = 4.0f, kBayZ = 10.0f, kPitch = 2.9f;
  std::vector<Obb> Solids(bool walledIn) const {
    std::vector<Obb> s{{{kBayX - kPitch, kBayZ}, {0.95f, 2.3f}, 0.0f},
                       {{kBayX + kPitch, kBayZ}, {0.95f, 2.3f}, 0.0f},
                       {{0.0f, kBayZ + 3.2f}, {12.0f, 0.15f}, 0.0f}};
    if (walledIn) s.push_back({{kBayX, kBayZ - 4.0f}, {2.5f, 0.2f}, 0.0f});  // across the bay's mouth
    return s;
  }
  static Pose2 Start() { return {{-6.0f, -10.0f}, 0.0f}; }
  static Pose2 Approach(const CarFootprint& car) { return {{kBayX, kBayZ - 3.0f - 0.4f - car.rear()}, kPi}; }
};

TEST_F(BayFixture, ThePlannerBacksIntoTheBayOnAPathTheExactCheckPasses) {
  const FreeSpace space({-12.0f, -14.0f}, {12.0f, 14.0f}, Solids(false));
  for (const CarFootprint& car : {CarFootprint::Envelope(), CarFootprint::Garage()[7]}) {
    HybridPlanner planner(space, car);
    const auto plan = planner.Plan(Start(), Approach(car), true);
    ASSERT_TRUE(plan.has_value());
    ASSERT_FALSE(plan->samples.empty());
    EXPECT_LT(glm::length(plan->samples.back().pose.pos - Approach(car).pos), 0.1f);
    EXPECT_TRUE(plan->samples.back().reverse) << "it arrives backing up";
    for (const auto& s : plan->samples) ASSERT_TRUE(space.ExactFree(car, s.pose, 0.3f)) << s.pose.pos.x << ", " << s.pose.pos.y;
  }
}

TEST_F(BayFixture, AWalledInBayHasNoWay) {
  const FreeSpace space({-12.0f, -14.0f}, {12.0f, 14.0f}, Solids(true));
  HybridPlanner::Settings s;
  s.maxExpansions = 4000;
  HybridPlanner planner(space, CarFootprint::Envelope(), s);
  const Pose2 inside{{kBayX, kBayZ}, kPi};
  EXPECT_FALSE(planner.Plan(Start(), inside, true).has_value());
}

TEST(CarFootprint, TheEnvelopeCoversEveryCarOfTheGarage) {
  const CarFootprint e = CarFootprint::Envelope();
  ASSERT_EQ(CarFootprint::Garage().size(), 10u);
  for (const CarFootprint& c : CarFootprint::Garage()) {
    EXPECT_GE(e.width, c.width);
    EXPECT_GE(e.front(), c.front());
    EXPECT_GE(e.rear(), c.rear());
    EXPECT_GE(e.planRadius(), c.planRadius());
    EXPECT_GT(c.minRadius, c.wheelbase) << "a full lock is short of a right angle";
  }
}

}  // namespace
}  // namespace parkade::test
