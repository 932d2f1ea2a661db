#include <gtest/gtest.h>

#include "CityFixtures.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/Idm.h"
#include "platform/traffic/TrafficSim.h"

namespace parkade {
namespace {

using testing_city::kDt;

TEST(Idm, AFreeRoadBringsTheCarToItsWantedSpeedAndNoFurther) {
  const IdmParams p;
  for (float v0 : {30.0f / 3.6f, 50.0f / 3.6f, 55.0f / 3.6f}) {
    float v = 0.0f, top = 0.0f;
    for (int i = 0; i < static_cast<int>(90.0f / kDt); ++i) {
      v += Idm::Acceleration(p, v, v0, 0.0f, 0.0f, false) * kDt;
      top = std::max(top, v);
    }
    EXPECT_NEAR(v, v0, 0.02f * v0) << v0;
    EXPECT_LE(top, v0 * 1.001f) << v0;
  }
}

TEST(Idm, FollowingSettlesAtTheJamGapPlusTheTimeHeadway) {
  const IdmParams p;
  for (float leaderV : {5.0f, 9.0f, 12.0f}) {
    float x = 0.0f, v = 0.0f, leaderX = 150.0f;
    const float length = 4.5f;
    for (int i = 0; i < static_cast<int>(240.0f / kDt); ++i) {
      const float gap = leaderX - x - length;
      v = std::max(0.0f, v + Idm::Acceleration(p, v, 13.9f, gap, leaderV, true) * kDt);
      x += v * kDt;
      leaderX += leaderV * kDt;
    }
    const float gap = leaderX - x - length;
    // At equal speeds the wanted gap is s0 + v T (the free-road term shrinks it a little).
    const float wanted = p.minGap + leaderV * p.headway;
    EXPECT_NEAR(v, leaderV, 0.05f) << leaderV;
    EXPECT_GT(gap, 0.9f * wanted) << leaderV;
    EXPECT_LT(gap, 1.6f * wanted) << leaderV;
  }
}

// A car running at a red line or at a car at rest, from a table of speeds and distances.
class StopAhead : public ::testing::Test {
 protected:
  StopAhead()
      : graph_(LaneGraph::Build(CityMapLoader::Parse(testing_city::Crossroads(), "x.json"))),
        clock_(graph_) {
    lane_ = graph_.FindLane("south+0");
    // The northbound lights: red from here on (the clock is not advanced).
    for (float t = 0.0f; t < 60.0f; t += 0.5f) {
      clock_.set_time(t);
      const SignalState st = clock_.StateOf(graph_.lanes()[lane_].approach);
      if (st.signal == Signal::Red && st.remaining > 10.0f) break;
    }
  }
  LaneGraph graph_;
  SignalClock clock_;
  int lane_ = 0;
};

struct StopCase {
  float speed;     // m/s at the start
  float distance;  // m from the car's front to the line (or the standing car)
};
const StopCase kStops[] = {{5.0f, 15.0f}, {10.0f, 30.0f}, {13.9f, 25.0f}, {13.9f, 80.0f},
                           {15.3f, 45.0f}, {8.0f, 4.0f}};

TEST_F(StopAhead, ARedLineStopsTheCarBeforeItNeverThrough) {
  const float line = graph_.lanes()[lane_].path.length();
  for (const StopCase& c : kStops) {
    TrafficSim sim(graph_, clock_, 1);
    sim.populate = false;
    const float half = 0.5f * sim.looks[0].length;
    ASSERT_TRUE(sim.Place(lane_, line - c.distance - half, c.speed));
    float furthest = -1e9f;
    for (int i = 0; i < static_cast<int>(40.0f / kDt); ++i) {
      sim.Step(kDt);
      const TrafficCar& car = sim.cars().front();
      const float front = car.onConnection ? 1e9f : car.s + half - line;
      furthest = std::max(furthest, front);
    }
    const TrafficCar& car = sim.cars().front();
    EXPECT_LE(furthest, 0.0f) << c.speed << " m/s from " << c.distance << " m";
    EXPECT_EQ(sim.stats().redLinePasses, 0);
    EXPECT_LT(car.v, 0.01f);
    EXPECT_GT(car.s + half - line, -5.0f) << "stops well short of the line";
  }
}

TEST_F(StopAhead, ACarAtRestAheadStopsTheCarBehindIt) {
  // The standing car is the player's, in the middle of the lane.
  const LanePath& path = graph_.lanes()[lane_].path;
  const float at = 120.0f;
  for (const StopCase& c : kStops) {
    TrafficSim sim(graph_, clock_, 1);
    sim.populate = false;
    TrafficPlayer player;
    player.present = true;
    player.pos = path.PointAt(at);
    player.dir = path.DirectionAt(at);
    sim.SetPlayer(player);
    const float half = 0.5f * sim.looks[0].length;
    const float rearOfPlayer = at - 0.5f * player.length;
    ASSERT_TRUE(sim.Place(lane_, rearOfPlayer - c.distance - half, c.speed));
    float closest = 1e9f;
    for (int i = 0; i < static_cast<int>(40.0f / kDt); ++i) {
      sim.Step(kDt);
      const TrafficCar& car = sim.cars().front();
      closest = std::min(closest, rearOfPlayer - (car.s + half));
    }
    EXPECT_GT(closest, 0.0f) << c.speed << " m/s from " << c.distance << " m";
    EXPECT_LT(sim.cars().front().v, 0.01f);
  }
}

}  // namespace
}  // namespace parkade
