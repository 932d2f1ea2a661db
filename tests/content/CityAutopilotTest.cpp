// The city autopilot drives the committed levels through the real controls and physics, in
// traffic, to the finish: no traffic hit, no red light, no speeding fine. The first, a middle
// and the last level here; every level with every car is the city benchmark's job.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "city/CityAutopilot.h"
#include "city/CityManger.h"
#include "city/JunctionWatch.h"
#include "core/StoreKeys.h"
#include "platform/scene/GameObject.h"
#include "platform/traffic/CityFixtures.h"
#include "platform/traffic/CityMapLoader.h"

namespace parkade::test {
namespace {

// One case a level, so the three long drives run side by side.
class CityAutopilotRuns : public ::testing::TestWithParam<int> {};

TEST_P(CityAutopilotRuns, FinishesCleanInTraffic) {
  const int level = GetParam();
  auto session = std::make_unique<GameSession>(SessionOptions{});
  SettingsStore& st = session->store();
  st.SetInt(StoreKeys::ModeID, StoreKeys::kCityMode);
  st.SetInt(StoreKeys::levelID, level);
  st.SetInt(StoreKeys::CarON, level % 10);
  st.SetInt(StoreKeys::PRIVACY, 1);
  session->Boot(4);
  session->RunFrames(10);
  CityManger& m = *CityManger::Instance;
  m.EngineON_OFF_fun();
  m.SeatBelt_fun();
  std::string why;
  ASSERT_TRUE(CityAutopilot::Switch(true, &why)) << why;
  bool done = false;
  for (int second = 0; second < 700 && !done; ++second) {
    session->RunSeconds(1.0);
    done = (m.BeforeCompletePanel && m.BeforeCompletePanel->activeSelf()) || (m.CompletePanel && m.CompletePanel->activeSelf());
    ASSERT_FALSE(m.FailPanel && m.FailPanel->activeSelf());
  }
  EXPECT_TRUE(done) << "the car stopped " << m.Player->transform().position().x << ", "
                    << m.Player->transform().position().z;
  for (const Offence& o : m.offences.entries())
    EXPECT_EQ(o.kind, OffenceKind::GreenBonus) << OffenceLog::Line(o);
}

TEST(CityAutopilotBacking, TheWheelBringsTheNoseRoundToTheLineAhead) {
  // The car faces +z (its right is +x) and backs 3 m. Backing with the wheel to the right turns
  // the nose left: a line ahead to the left asks for right lock. Backing straight (as it used
  // to) from a nose caught on the kerb of a left turn put its tail into the lanes beside.
  struct Case {
    glm::vec2 wanted;
    float steerMin, steerMax;
  } cases[] = {
      {{0.0f, 1.0f}, -0.01f, 0.01f},   // already lined up: straight back
      {{-0.3f, 1.0f}, 0.2f, 0.9f},     // the line bends left ahead
      {{0.3f, 1.0f}, -0.9f, -0.2f},    // it bends right
      {{-1.0f, 0.2f}, 1.0f, 1.0f},     // far round to the left: full lock, no more
  };
  for (const Case& k : cases) {
    const float steer = CityAutopilot::BackingSteer({0.0f, 1.0f}, glm::normalize(k.wanted), 3.0f, 2.8f, glm::radians(34.0f));
    EXPECT_GE(steer, k.steerMin) << k.wanted.x << ", " << k.wanted.y;
    EXPECT_LE(steer, k.steerMax) << k.wanted.x << ", " << k.wanted.y;
  }
}

TEST(CityAutopilotLights, AYellowIsDrivenThroughOnlyWhenTheCarIsOutOfTheLightsZoneInTime) {
  // The light sees the car until its tail is 5 m past the line; a car that passed on yellow
  // and, slowing for the turn beyond, was still there at red was fined for the red.
  struct Case {
    const char* what;
    Signal signal;
    float remaining, toLine, v, through;
    bool held;
  } cases[] = {
      {"red", Signal::Red, 30.0f, 40.0f, 10.0f, 10.0f, true},
      {"green", Signal::Green, 1.0f, 1.0f, 3.0f, 3.0f, false},
      {"yellow, room to stop", Signal::Yellow, 3.0f, 30.0f, 10.0f, 10.0f, true},
      {"yellow, standing at the line", Signal::Yellow, 3.5f, 0.5f, 0.0f, 0.0f, true},
      {"yellow, close, straight on", Signal::Yellow, 3.8f, 4.7f, 6.7f, 6.7f, false},
      {"yellow, close, slowing into a turn", Signal::Yellow, 3.8f, 4.7f, 6.7f, 2.8f, true},
      {"yellow, too close to stop even hard", Signal::Yellow, 0.5f, 0.2f, 8.0f, 3.0f, false},
  };
  for (const Case& k : cases)
    EXPECT_EQ(CityAutopilot::HeldByLight({k.signal, k.remaining}, k.toLine, k.v, k.through), k.held) << k.what;
}

TEST(CityAutopilotBends, TheRadiusOfTheLineIsTheRadiusOfTheBend) {
  // The route's line has a point every 2 m. Its bends set the speed and the look-ahead: a bend
  // measured twice as wide as it is (the chords' turn over the whole span) sent cars round
  // square turns at 2.5 m/s² and nosing into the kerb of the road they turned into.
  for (const float radius : {6.0f, 13.6f, 40.0f}) {
    std::vector<glm::vec2> line;
    std::vector<float> station;
    for (int k = 0; k < 9; ++k) {
      const float a = 2.0f * static_cast<float>(k) / radius;
      line.emplace_back(radius * std::cos(a), radius * std::sin(a));
      station.push_back(2.0f * static_cast<float>(k));
    }
    EXPECT_NEAR(CityAutopilot::RadiusAt(line, station, 4), radius, 0.05f * radius);
  }
  const std::vector<glm::vec2> straight{{0, 0}, {0, 2}, {0, 4}, {0, 6}, {0, 8}};
  EXPECT_GT(CityAutopilot::RadiusAt(straight, {0, 2, 4, 6, 8}, 2), 1e6f);
}

INSTANTIATE_TEST_SUITE_P(FirstMiddleAndLastLevels, CityAutopilotRuns, ::testing::Values(0, 16, 33),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "LevelIndex" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace parkade::test

namespace parkade::test {
namespace {

// The player waits at the minor road of a give-way crossroads to go straight across the
// priority road; one traffic car comes along the priority road, straight on.
class JunctionWatchTest : public ::testing::Test {
 protected:
  JunctionWatchTest()
      : graph_(LaneGraph::Build(CityMapLoader::Parse(testing_city::Crossroads("giveway"), "x.json"))),
        clock_(graph_),
        sim_(graph_, clock_, 5),
        watch_(graph_, clock_) {
    sim_.populate = false;
    crossing_ = {graph_.FindIntersection("c"), Way("south+0", "north+0"), graph_.FindLane("south+0"), false};
    priority_ = graph_.FindLane("west+0");
  }
  int Way(const char* from, const char* to) const {
    for (const Connection& c : graph_.connections())
      if (c.from == graph_.FindLane(from) && c.to == graph_.FindLane(to)) return c.id;
    return -1;
  }
  // The traffic car `toLine` metres (front) short of its line at `v`.
  void PlaceCar(float toLine, float v) {
    sim_.Clear();
    const float s = graph_.lanes()[priority_].path.length() - toLine - 0.5f * 4.3f;
    ASSERT_TRUE(sim_.Place(priority_, s, v, 0, Way("west+0", "east+0")));
  }
  void Step() {
    clock_.Advance(0.02f);
    sim_.Step(0.02f);
  }
  LaneGraph graph_;
  SignalClock clock_;
  TrafficSim sim_;
  JunctionWatch watch_;
  JunctionCrossing crossing_;
  int priority_ = -1;
};

TEST_F(JunctionWatchTest, APlayerWhoAskedWaitsOnlyForCarsThatCannotStop) {
  struct Case {
    float toLine, v;
    bool asking, busy;
  } cases[] = {
      {36.0f, 8.0f, false, true},    // due in 4.5 s: a gap too short
      {36.0f, 8.0f, true, false},    // but it can still stop for the one who asked
      {12.0f, 8.0f, true, true},     // too close to stop comfortably
      {150.0f, 13.0f, false, false}, // far off
  };
  for (const Case& k : cases) {
    PlaceCar(k.toLine, k.v);
    EXPECT_EQ(watch_.Busy(crossing_, sim_, k.asking), k.busy) << k.toLine << " m, asking " << k.asking;
  }
}

TEST_F(JunctionWatchTest, WhenThePlayerAsksTheTrafficStopsAndTheWayStaysClear) {
  // The player holds its way (it asked): the car coming along the priority road stops at its
  // line, and the player is not kept waiting for it — neither waits for the other for ever.
  PlaceCar(45.0f, 9.0f);
  TrafficPlayer player;
  player.present = true;
  const LanePath& lane = graph_.lanes()[crossing_.lane].path;
  player.pos = lane.PointAt(lane.length() - 3.0f);
  player.dir = lane.DirectionAt(lane.length() - 3.0f);
  player.way = crossing_.connection;
  sim_.SetPlayer(player);
  for (int i = 0; i < 1000; ++i) {
    Step();
    ASSERT_FALSE(watch_.Busy(crossing_, sim_, true)) << "step " << i;
  }
  EXPECT_FALSE(sim_.cars().front().onConnection);
  EXPECT_LT(sim_.cars().front().v, 0.1f);
}

TEST_F(JunctionWatchTest, AWayIntoTheLaneBesideIsWaitedForAParallelOneIsNot) {
  // The player's car may be longer than any traffic car: leaving a right turn its nose swings
  // over the lane line, so a car turning left into the lane beside is waited for. A car going
  // straight on beside it from the same approach is not (or nobody would cross a wide road).
  struct Case {
    const char* what;
    const char* from;  // the player's way
    const char* to;
    const char* carFrom;  // the traffic car's, in the box
    const char* carTo;
    bool busy;
  } cases[] = {
      {"right turn, a left turner beside", "east-0", "north+0", "west+0", "north+1", true},
      {"straight on, a car beside it", "south+0", "north+0", "south+1", "north+1", false},
  };
  for (const Case& k : cases) {
    sim_.Clear();
    const JunctionCrossing crossing{graph_.FindIntersection("c"), Way(k.from, k.to), graph_.FindLane(k.from), false};
    ASSERT_GE(crossing.connection, 0) << k.what;
    const int lane = graph_.FindLane(k.carFrom);
    ASSERT_TRUE(sim_.Place(lane, graph_.lanes()[lane].path.length() - 4.0f, 4.0f, 0, Way(k.carFrom, k.carTo))) << k.what;
    const TrafficCar& car = sim_.cars().front();
    for (int i = 0; i < 300 && !(car.onConnection && car.s > 3.0f); ++i) Step();
    ASSERT_TRUE(car.onConnection) << k.what;
    EXPECT_EQ(watch_.Busy(crossing, sim_, false), k.busy) << k.what;
  }
}

TEST_F(JunctionWatchTest, ACarInTheBoxWaitingForThePlayerIsNotWaitedFor) {
  // A car enters the box and finds the player's car across its way; it stops there. Waiting
  // for it would be waiting for ever. Without the player there it crosses, and is waited for.
  for (const bool playerThere : {true, false}) {
    PlaceCar(2.0f, 4.0f);
    TrafficPlayer player;
    player.present = playerThere;
    const LanePath& way = graph_.connections()[Way("west+0", "east+0")].path;
    player.pos = way.PointAt(10.0f);
    player.dir = {0.0f, 1.0f};
    sim_.SetPlayer(player);
    const TrafficCar& car = sim_.cars().front();
    // With the player there: long enough to stop in front of it; without: until it is mid-box.
    for (int i = 0; i < 300 && (playerThere || !(car.onConnection && car.s > 3.0f)); ++i) Step();
    ASSERT_TRUE(car.onConnection);
    EXPECT_EQ(car.waitsForPlayer, playerThere);
    EXPECT_EQ(watch_.Busy(crossing_, sim_, false), !playerThere) << "player there " << playerThere;
  }
}

}  // namespace
}  // namespace parkade::test
