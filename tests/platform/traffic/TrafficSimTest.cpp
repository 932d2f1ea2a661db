#include <cmath>

#include <gtest/gtest.h>

#include "CityFixtures.h"
#include "TrafficChecks.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/traffic/TrafficSim.h"

namespace parkade {
namespace {

using testing_city::OnRoad;
using testing_city::Overlap;

using testing_city::kDt;

// Ten minutes of the whole city with 40 cars and nobody driving (well under a second).
TEST(TrafficSoak, FortyCarsForTenMinutesNeverOverlapRunARedOrLeaveTheRoad) {
  const auto net = CityNetwork::Load(CityMapLoader::DefaultPath());
  SignalClock clock(net->graph());
  TrafficSim sim(net->graph(), clock, 7);
  // The traffic's own looks: small car, saloon, van, bus, taxi.
  sim.looks = {{3.8f, 1.66f, 3.5f}, {4.7f, 1.8f, 3.5f}, {5.4f, 1.98f, 1.0f}, {9.6f, 2.5f, 0.5f},
               {4.85f, 1.82f, 1.0f}};
  const int steps = static_cast<int>(600.0f / kDt);
  int overlaps = 0, offRoad = 0, shortOfTarget = 0;
  std::vector<float> moved;
  for (int i = 0; i < steps; ++i) {
    clock.Advance(kDt);
    sim.Step(kDt);
    const auto& cars = sim.cars();
    if (i > 100 && static_cast<int>(cars.size()) != sim.target) ++shortOfTarget;
    for (std::size_t a = 0; a < cars.size(); ++a)
      for (std::size_t b = a + 1; b < cars.size(); ++b)
        if (Overlap(cars[a], cars[b])) {
          ++overlaps;
          if (overlaps < 5)
            ADD_FAILURE() << "t=" << i * kDt << " cars " << cars[a].id << " and " << cars[b].id
                          << " overlap at " << cars[a].pos.x << "," << cars[a].pos.y;
        }
    if (i % 10 == 0)
      for (const TrafficCar& c : cars)
        if (!OnRoad(net->graph(), c.pos)) {
          if (++offRoad < 5) ADD_FAILURE() << "car " << c.id << " off the road at " << c.pos.x << "," << c.pos.y;
        }
  }
  EXPECT_EQ(overlaps, 0);
  EXPECT_EQ(offRoad, 0);
  EXPECT_EQ(sim.stats().redLinePasses, 0);
  EXPECT_EQ(shortOfTarget, 0);
  EXPECT_EQ(sim.stats().respawnedStuck, 0) << "a jam";
  float rolled = 0.0f;
  for (const TrafficCar& c : sim.cars()) rolled += c.rolled;
  EXPECT_GT(rolled / static_cast<float>(sim.cars().size()), 2000.0f) << "traffic hardly moves";
}

}  // namespace
}  // namespace parkade

namespace parkade {
namespace {

class CrossroadsTraffic : public ::testing::Test {
 protected:
  explicit CrossroadsTraffic(const std::string& control = "giveway")
      : graph_(LaneGraph::Build(CityMapLoader::Parse(testing_city::Crossroads(control), "x.json"))),
        clock_(graph_),
        sim_(graph_, clock_, 3) {
    sim_.populate = false;  // only the cars a test places
  }
  const TrafficCar& Car(int id) const {
    for (const TrafficCar& c : sim_.cars())
      if (c.id == id) return c;
    throw std::runtime_error("no car");
  }
  // Runs until `done` or `seconds` pass; true when done.
  template <class Fn>
  bool RunUntil(float seconds, Fn done) {
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      clock_.Advance(kDt);
      sim_.Step(kDt);
      if (done()) return true;
    }
    return false;
  }
  // The player's car standing `metres` into `lane` (a lane leaving the box), facing along it.
  void PlayerOn(const char* lane, float metres) {
    const LanePath& path = graph_.lanes()[graph_.FindLane(lane)].path;
    TrafficPlayer player;
    player.present = true;
    player.pos = path.PointAt(metres);
    player.dir = path.DirectionAt(metres);
    sim_.SetPlayer(player);
  }
  LaneGraph graph_;
  SignalClock clock_;
  TrafficSim sim_;


  int Way(const char* from, const char* to) const {
    for (const Connection& c : graph_.connections())
      if (c.from == graph_.FindLane(from) && c.to == graph_.FindLane(to)) return c.id;
    return -1;
  }
};

TEST_F(CrossroadsTraffic, TheMinorRoadWaitsForTheCarWithPriority) {
  // Eastbound on the priority road, straight on; northbound from the minor road, waiting at
  // its line to go straight across. Then the same with the priority car far away.
  struct Case {
    float priorityDistance;  // m from its line, at 13 m/s
    bool minorWaits;
  } cases[] = {{45.0f, true}, {20.0f, true}, {110.0f, false}};
  for (const Case& k : cases) {
    sim_.Clear();
    const int east = graph_.FindLane("west+0"), north = graph_.FindLane("south+0");
    ASSERT_TRUE(sim_.Place(north, graph_.lanes()[north].path.length() - 3.0f, 0.0f, 0,
                           Way("south+0", "north+0")));
    ASSERT_TRUE(sim_.Place(east, graph_.lanes()[east].path.length() - k.priorityDistance, 13.0f, 0,
                           Way("west+0", "east+0")));
    const int minor = sim_.cars()[0].id, major = sim_.cars()[1].id;
    bool minorWentFirst = false;
    RunUntil(20.0f, [&] {
      if (Car(minor).onConnection && !Car(major).onConnection && Car(major).edge == east)
        minorWentFirst = true;
      return Car(minor).onConnection;
    });
    EXPECT_EQ(minorWentFirst, !k.minorWaits) << k.priorityDistance;
    EXPECT_TRUE(Car(minor).onConnection) << "never went";
  }
}

TEST_F(CrossroadsTraffic, NoCarEntersABoxItCannotLeave) {
  // The player stands on the north arm just past the box: a car heading north straight on
  // waits at its line instead of stopping in the box.
  const int north = graph_.FindLane("south+0");
  PlayerOn("north+0", 3.0f);
  const float line = graph_.lanes()[north].path.length();
  ASSERT_TRUE(sim_.Place(north, line - 40.0f, 8.0f, 0, Way("south+0", "north+0")));
  RunUntil(20.0f, [] { return false; });
  const TrafficCar& c = sim_.cars().front();
  EXPECT_FALSE(c.onConnection) << "stopped in the box";
  EXPECT_LT(c.v, 0.01f);
  EXPECT_LT(line - (c.s + 0.5f * c.length), 3.0f) << "waits at its line";
}

TEST_F(CrossroadsTraffic, ThePlayersWayAcrossTheBoxIsHeldLikeAClaim) {
  // A car on the priority road comes up to the box while the player holds a way across it: a
  // way that crosses or merges with the car's, or ends in the lane beside its exit, keeps it at
  // its line.
  struct Case {
    const char* from;  // the player's way, "" for none
    const char* to;
    const char* carTo;  // where the car goes from "west+0"
    bool carWaits;
  } cases[] = {
      {"south+0", "north+0", "east+0", true},   // straight across its path
      {"north-1", "east+0", "east+0", true},    // turning left into the car's exit lane
      {"east-0", "north+0", "north+1", true},   // turning right into the lane beside its exit
      {"north-0", "west-0", "east+0", false},   // a right turn on the far corner
      {"", "", "east+0", false},
  };
  for (const Case& k : cases) {
    sim_.Clear();
    TrafficPlayer player;
    player.present = true;
    if (*k.from) {
      player.way = Way(k.from, k.to);
      ASSERT_GE(player.way, 0) << k.from;
      const LanePath& way = graph_.connections()[player.way].path;
      player.pos = way.PointAt(1.0f);
      player.dir = way.DirectionAt(1.0f);
    } else {
      player.pos = {-150.0f, 150.0f};  // nowhere near
    }
    sim_.SetPlayer(player);
    const int east = graph_.FindLane("west+0");
    ASSERT_TRUE(sim_.Place(east, graph_.lanes()[east].path.length() - 50.0f, 10.0f, 0, Way("west+0", k.carTo)));
    const int id = sim_.cars().front().id;
    const bool entered = RunUntil(15.0f, [&] { return Car(id).onConnection; });
    EXPECT_EQ(entered, !k.carWaits) << k.from << " -> " << k.to;
    if (k.carWaits) {
      EXPECT_LT(Car(id).v, 0.01f);
      // The player gone from the box, the car goes.
      player.way = -1;
      player.pos = {-150.0f, 150.0f};
      sim_.SetPlayer(player);
      EXPECT_TRUE(RunUntil(10.0f, [&] { return Car(id).onConnection; })) << k.from << " -> " << k.to;
    }
  }
}

TEST_F(CrossroadsTraffic, ThePlayerBlocksALaneOnlyWhereItsBodyReachesIntoIt) {
  // A car drives north on the inner lane past the player's car standing at the same spot,
  // its centre a lane's width over (in the southbound lane beside it) or less, facing along
  // or across the road: a car beside it parallel leaves the lane free, its nose does not.
  struct Case {
    float over;     // m from the lane's centre line
    float yawDeg;   // 0 along the lane, 180 facing the other way, 90 across
    bool carStops;
  } cases[] = {{3.1f, 180.0f, false}, {3.1f, 0.0f, false}, {3.1f, 90.0f, true}, {1.2f, 180.0f, true}};
  const int lane = graph_.FindLane("north+1");
  const LanePath& path = graph_.lanes()[lane].path;
  const glm::vec2 along = path.DirectionAt(80.0f);
  const glm::vec2 left{-along.y, along.x};
  for (const Case& k : cases) {
    sim_.Clear();
    TrafficPlayer player;
    player.present = true;
    player.pos = path.PointAt(80.0f) + left * k.over;
    const float a = glm::radians(k.yawDeg);
    player.dir = along * std::cos(a) + left * std::sin(a);
    sim_.SetPlayer(player);
    ASSERT_TRUE(sim_.Place(lane, 30.0f, 10.0f));
    const int id = sim_.cars().front().id;
    const bool passed = RunUntil(20.0f, [&] { return Car(id).s > 95.0f; });
    EXPECT_EQ(passed, !k.carStops) << k.over << " m, " << k.yawDeg << " deg";
    if (k.carStops) {
      EXPECT_TRUE(Car(id).waitsForPlayer);
    }
  }
}

TEST_F(CrossroadsTraffic, ACarHeldUpShortOfItsLineGivesItsWayBack) {
  // Northbound, the car at the line waits to go straight on: the player stands just beyond
  // the box. The car behind it, turning right, took its way early and is now stuck behind it;
  // holding that way would keep the eastbound car (into the same lane) waiting for ever.
  const int north = graph_.FindLane("south+0");
  PlayerOn("north+0", 3.0f);
  const float line = graph_.lanes()[north].path.length();
  ASSERT_TRUE(sim_.Place(north, line - 3.0f, 0.0f, 0, Way("south+0", "north+0")));
  ASSERT_TRUE(sim_.Place(north, line - 30.0f, 8.0f, 0, Way("south+0", "east+0")));
  const int behind = sim_.cars().back().id;
  ASSERT_TRUE(RunUntil(10.0f, [&] { return Car(behind).claimed; })) << "the turning car never took its way";
  const int east = graph_.FindLane("west+0");
  ASSERT_TRUE(sim_.Place(east, graph_.lanes()[east].path.length() - 60.0f, 10.0f, 0, Way("west+0", "east+0")));
  const int crossing = sim_.cars().back().id;
  EXPECT_TRUE(RunUntil(30.0f, [&] { return Car(crossing).onConnection; })) << "the box stayed shut";
  EXPECT_FALSE(Car(behind).onConnection);
}

TEST_F(CrossroadsTraffic, ACarStuckBehindThePlayerForTwentySecondsGoesOnceOutOfSight) {
  // The player stops in the northbound lane looking ahead; the car behind waits.
  const int north = graph_.FindLane("south+0");
  const LanePath& lane = graph_.lanes()[north].path;
  TrafficPlayer player;
  player.present = true;
  player.pos = lane.PointAt(120.0f);
  player.dir = lane.DirectionAt(120.0f);
  player.view = player.dir;
  sim_.SetPlayer(player);
  sim_.populate = true;
  sim_.target = 1;
  sim_.spawnMin = 1e9f;  // no new car comes in this test
  ASSERT_TRUE(sim_.Place(north, 60.0f, 8.0f));
  ASSERT_TRUE(RunUntil(20.0f, [&] { return sim_.cars().front().v < 0.01f; }));
  RunUntil(17.0f, [] { return false; });
  ASSERT_EQ(sim_.cars().size(), 1u) << "gone too soon";
  RunUntil(4.0f, [&] { return sim_.cars().empty(); });
  EXPECT_TRUE(sim_.cars().empty());
  EXPECT_EQ(sim_.stats().respawnedStuck, 1);
  // Looking back at it, the player keeps it there: it only goes out of sight.
  player.view = -player.dir;
  sim_.SetPlayer(player);
  ASSERT_TRUE(sim_.Place(north, 60.0f, 8.0f));
  RunUntil(45.0f, [] { return false; });
  EXPECT_EQ(sim_.cars().size(), 1u);
}

TEST(TrafficDeterminism, TheSameSeedGivesTheSameTrafficAndAnotherSeedOther) {
  const auto net = CityNetwork::Load(CityMapLoader::DefaultPath());
  auto run = [&](std::uint32_t seed) {
    SignalClock clock(net->graph());
    TrafficSim sim(net->graph(), clock, seed);
    for (int i = 0; i < static_cast<int>(60.0f / kDt); ++i) {
      clock.Advance(kDt);
      sim.Step(kDt);
    }
    std::vector<float> state;
    for (const TrafficCar& c : sim.cars()) state.insert(state.end(), {c.pos.x, c.pos.y, c.v});
    return state;
  };
  EXPECT_EQ(run(11), run(11));
  EXPECT_NE(run(11), run(12));
}

}  // namespace
}  // namespace parkade
