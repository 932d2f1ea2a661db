// The path check on small hand-made levels: a straight drive into a place passes for every
// car, and each way a recorded path can be wrong is caught and said.
#include <gtest/gtest.h>

#include <string>

#include "content/levels/LevelFile.h"
#include "levelgen/CarFootprint.h"
#include "levelgen/PathCheck.h"

namespace parkade::test {
namespace {

// A place at the top of a pad between two parked cars; the car starts below it and drives
// straight in.
const char* kLevel = R"({
  "format": 1, "mode": "starter", "number": 1, "size": [30, 50],
  "car": {"pos": [0, -15], "yaw": 0},
  "finish": {"pos": [0, 15], "yaw": 0, "size": [3.2, 7.2]},
  "obstacles": [
    {"kind": "car", "pos": [-3.0, 16]},
    {"kind": "car", "pos": [3.0, 16]},
    {"kind": "wall", "pos": [0, 18.9], "size": [12, 1.2, 0.3]}
  ],
  "solution": [{"pos": [0, 0]}, {"pos": [0, 15.2]}]
})";

std::string With(const std::string& from, const std::string& to) {
  std::string s = kLevel;
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(PathCheck, AStraightDriveIntoThePlacePassesForEveryCarAndIsMeasured) {
  const LevelDesc level = LevelFile::Parse(kLevel, "t.json");
  for (std::size_t c = 0; c < CarFootprint::Garage().size(); ++c) {
    const PathCheck::Outcome o = PathCheck::Drive(level, CarFootprint::Garage()[c]);
    EXPECT_TRUE(o.ok) << "car " << c + 1 << ": " << o.why;
    EXPECT_EQ(o.directionChanges, 0);
  }
  PathCheck::Measures m;
  std::string why;
  ASSERT_TRUE(PathCheck::AllCars(level, &m, &why)) << why;
  // The parked cars stand 3 m off the place's middle: 3 - 0.95 - 0.98 for the widest car.
  EXPECT_NEAR(m.clearance, 1.07f, 0.02f);
  EXPECT_GT(m.length, 14.0f);
  EXPECT_GT(m.par, m.length / 2.3f);
  EXPECT_GT(m.score, 0.0f);
}

TEST(PathCheck, EachWayAPathCanBeWrongIsCaught) {
  struct Case {
    std::string text;
    std::string says;
  };
  const Case cases[] = {
      {With("\"obstacles\": [", "\"obstacles\": [{\"kind\": \"cone\", \"pos\": [0.8, 5]}, "),
       "the body touches a solid at (0.80, 5.00)"},
      {With("{\"pos\": [0, 15.2]}", "{\"pos\": [0, 9]}"), "before the car reaches the back of the place"},
      {With("\"size\": [3.2, 7.2]", "\"size\": [3.2, 5.4]"), "but is not inside it"},
      {With("\"size\": [30, 50]", "\"size\": [4, 50]"), "leaves the floor"},
      {With("{\"pos\": [0, 0]}", "{\"pos\": [-9, 0]}"), "touches a solid at (-3.00, 16.00)"},
      {With("{\"pos\": [0, 0]}", "{\"pos\": [0, 0], \"ride\": true}"), "rides, but no lift or slide is there"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const LevelDesc level = LevelFile::Parse(c.text, "t.json");
    const PathCheck::Outcome o = PathCheck::Drive(level, CarFootprint::Envelope());
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.why.find(c.says), std::string::npos) << o.why;
  }
}

// A lift carries the car up to a deck: the check follows it from the stop bar on the deck's
// floor, where the deck is floor and the cars on it are solid.
TEST(PathCheck, ALiftCarriesTheCarOntoTheDeck) {
  const std::string text = R"({
    "format": 1, "mode": "modern", "number": 1, "size": [30, 60],
    "car": {"pos": [0, -20], "yaw": 0},
    "finish": {"pos": [0, 3.06, 18], "yaw": 0, "size": [3.2, 7.2]},
    "obstacles": [
      {"kind": "deck", "pos": [0, 13.625], "size": [16, 3.06, 20.75]},
      {"kind": "car", "pos": [-3.0, 3.06, 19]},
      {"kind": "CAR", "pos": [3.0, 3.06, 19]}
    ],
    "props": [{"kind": "lift", "pos": [0, 0], "height": 3.0}],
    "solution": [{"pos": [0, -8]}, {"pos": [0, 2.5], "ride": true}, {"pos": [0, 8]}, {"pos": [0, 18.2]}]
  })";
  std::string good = text;
  good.replace(good.find("CAR"), 3, "car");
  for (const CarFootprint& car : CarFootprint::Garage()) {
    const PathCheck::Outcome o = PathCheck::Drive(LevelFile::Parse(good, "deck.json"), car);
    EXPECT_TRUE(o.ok) << o.why;
  }
  std::string blocked = good;
  blocked.replace(blocked.find("[-3.0, 3.06, 19]"), 16, "[0.5, 3.06, 10]");
  const PathCheck::Outcome o = PathCheck::Drive(LevelFile::Parse(blocked, "deck.json"), CarFootprint::Envelope());
  EXPECT_FALSE(o.ok);
  EXPECT_NE(o.why.find("touches a solid at (0.50, 10.00)"), std::string::npos) << o.why;
}

}  // namespace
}  // namespace parkade::test
