// The stars of a parked run: one each for no touch, par time and a neat stand, at least one,
// and the level's best kept in the store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/LevelStars.h"
#include "platform/store/SettingsStore.h"

namespace parkade::test {
namespace {

struct RateCase {
  const char* name;
  ParkedRun run;
  bool noTouch, inPar, neat;
  int stars;
};

class RateTest : public ::testing::TestWithParam<RateCase> {};

TEST_P(RateTest, OneStarForEachThingDoneWell) {
  const RateCase& c = GetParam();
  const StarRating r = LevelStars::Rate(c.run);
  EXPECT_EQ(r.noTouch, c.noTouch);
  EXPECT_EQ(r.inPar, c.inPar);
  EXPECT_EQ(r.neat, c.neat);
  EXPECT_EQ(r.stars, c.stars);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, RateTest,
    ::testing::Values(RateCase{"Perfect", {0, 30, 40, 2, 0.1f}, true, true, true, 3},
                      RateCase{"OnParExactly", {0, 40, 40, 0, 0}, true, true, true, 3},
                      RateCase{"OneTouch", {1, 30, 40, 2, 0.1f}, false, true, true, 2},
                      RateCase{"Slow", {0, 41, 40, 2, 0.1f}, true, false, true, 2},
                      RateCase{"Askew", {0, 30, 40, 12, 0.1f}, true, true, false, 2},
                      RateCase{"OffCentre", {0, 30, 40, 2, 0.8f}, true, true, false, 2},
                      RateCase{"NoParKnown", {0, 500, 0, 2, 0.1f}, true, true, true, 3},
                      RateCase{"EverythingWrongStillOne", {3, 90, 40, 30, 1.2f}, false, false, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelStarsStore, EachLevelKeepsItsBestRunUnderItsOwnKey) {
  auto store = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store.get());
  EXPECT_EQ(LevelStars::Key(2, 13), "Stars_2_13");
  EXPECT_EQ(LevelStars::Best(2, 13), 0);
  EXPECT_TRUE(LevelStars::Record(2, 13, 2));
  EXPECT_FALSE(LevelStars::Record(2, 13, 1)) << "a worse run keeps the best";
  EXPECT_EQ(LevelStars::Best(2, 13), 2);
  EXPECT_TRUE(LevelStars::Record(2, 13, 3));
  EXPECT_EQ(store->GetInt("Stars_2_13"), 3);
  EXPECT_EQ(LevelStars::Best(2, 14), 0);
  EXPECT_EQ(LevelStars::Best(1, 13), 0);
  store->SetInt("Stars_0_0", 9);  // a damaged value reads as at most three
  EXPECT_EQ(LevelStars::Best(0, 0), 3);
  SettingsStore::SetCurrent(nullptr);
}

// The run's time reads as the level timer on the completion panel does (the second under way
// counts), so a run just past its par never reads as the par.
TEST(LevelStarsSummary, SaysWhatTheRunDid) {
  const struct {
    ParkedRun run;
    const char* summary;
  } cases[] = {
      {{2, 74.6f, 60, 1, 0.1f}, "2 touches  |  1:15 over par 1:00  |  Neatly parked"},
      {{0, 8.5f, 0, 20, 0}, "No touch  |  0:09  |  Parked askew"},
      {{1, 29.6f, 30, 0, 0}, "1 touch  |  0:30 in par 0:30  |  Neatly parked"},
      {{0, 30.2f, 30, 0, 0}, "No touch  |  0:31 over par 0:30  |  Neatly parked"},
      {{0, 59.0f, 0, 0, 0}, "No touch  |  1:00  |  Neatly parked"},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelStars::Summary(c.run, LevelStars::Rate(c.run)), c.summary) << c.run.seconds;
}

}  // namespace
}  // namespace parkade::test
