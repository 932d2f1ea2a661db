/*
 * Checks which light each approach of the test crossroads shows at a given time. The tests set the
 * clock outright instead of stepping it, then ask for an approach's state, so each case stands
 * apart from the one before.
 */
#include <gtest/gtest.h>

#include "CityFixtures.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/SignalClock.h"

namespace parkade {
namespace {

class SignalClockTest : public ::testing::Test {
 protected:
  SignalClockTest()
      : graph_(LaneGraph::Build(CityMapLoader::Parse(testing_city::Crossroads(), "x.json"))),
        clock_(graph_) {
    northbound_ = graph_.lanes()[graph_.FindLane("south+0")].approach;
    eastbound_ = graph_.lanes()[graph_.FindLane("west+0")].approach;
    // A "-" lane runs against its road's from-to direction: "north" goes from c to n, so "north-0"
    // comes south into the box.
    southbound_ = graph_.lanes()[graph_.FindLane("north-0")].approach;
  }
  // Must stay declared before clock_, which is constructed from it.
  LaneGraph graph_;
  SignalClock clock_;
  int northbound_ = 0, eastbound_ = 0, southbound_ = 0;
};

TEST_F(SignalClockTest, GroupsTakeTurnsWithAnAllRedGap) {
  // green 10, yellow 3, all-red 2: a 15 s slot per group, a 30 s cycle.
  const int northGroup = graph_.approaches()[northbound_].group;
  // The table is written in group order, so it holds whichever road was given group 0.
  const int first = northGroup == 0 ? northbound_ : eastbound_;
  const int second = northGroup == 0 ? eastbound_ : northbound_;
  struct Case {
    float t;
    Signal first, second;
    // Red counts down to the next green, across the other group's slot: at 13 s that is 30 - 13 =
    // 17. Time -1 wraps to 29, leaving 1.
    float firstRemaining;
  } cases[] = {
      {0.0f, Signal::Green, Signal::Red, 10.0f},   {9.9f, Signal::Green, Signal::Red, 0.1f},
      {10.0f, Signal::Yellow, Signal::Red, 3.0f},  {12.9f, Signal::Yellow, Signal::Red, 0.1f},
      {13.0f, Signal::Red, Signal::Red, 17.0f},    {14.9f, Signal::Red, Signal::Red, 15.1f},
      {15.0f, Signal::Red, Signal::Green, 15.0f},  {25.0f, Signal::Red, Signal::Yellow, 5.0f},
      {28.5f, Signal::Red, Signal::Red, 1.5f},     {30.0f, Signal::Green, Signal::Red, 10.0f},
      {-1.0f, Signal::Red, Signal::Red, 1.0f},
  };
  for (const Case& c : cases) {
    clock_.set_time(c.t);
    EXPECT_EQ(clock_.StateOf(first).signal, c.first) << "t=" << c.t;
    EXPECT_EQ(clock_.StateOf(second).signal, c.second) << "t=" << c.t;
    EXPECT_NEAR(clock_.StateOf(first).remaining, c.firstRemaining, 1e-3f) << "t=" << c.t;
  }
}

TEST_F(SignalClockTest, OppositeApproachesShowTheSameLightAndCrossingOnesNeverGoTogether) {
  // Two full cycles; 0.25 is exact in binary, so samples land right on the changes.
  for (float t = 0.0f; t < 60.0f; t += 0.25f) {
    clock_.set_time(t);
    EXPECT_EQ(clock_.StateOf(northbound_).signal, clock_.StateOf(southbound_).signal) << t;
    // Yellow counts as moving, so the crossing road must still be red then.
    const bool northMoving = clock_.StateOf(northbound_).signal != Signal::Red;
    const bool eastMoving = clock_.StateOf(eastbound_).signal != Signal::Red;
    EXPECT_FALSE(northMoving && eastMoving) << t;
  }
}

TEST(SignalClock, UnsignalledApproachesAreAlwaysGreen) {
  const LaneGraph g =
      LaneGraph::Build(CityMapLoader::Parse(testing_city::Crossroads("giveway"), "x.json"));
  SignalClock clock(g);
  // With signals, these times would fall in the first group's green, yellow and all-red.
  for (float t : {0.0f, 11.0f, 14.0f}) {
    clock.set_time(t);
    for (const Approach& a : g.approaches()) EXPECT_EQ(clock.StateOf(a.id).signal, Signal::Green);
  }
}

}  // namespace
}  // namespace parkade
