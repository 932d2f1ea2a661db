// The city autopilot drives the committed levels through the real controls and physics, in
// traffic, to the finish: no traffic hit, no red light, no speeding fine. The first, a middle
// and the last level here; every level with every car is the city benchmark's job.
#include <gtest/gtest.h>

#include <memory>
#include <string>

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
