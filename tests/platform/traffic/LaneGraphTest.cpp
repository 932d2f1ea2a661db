#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/LaneRouter.h"
#include "CityFixtures.h"

namespace parkade {
namespace {

using testing_city::Crossroads;

LaneGraph BuildText(const std::string& text) {
  return LaneGraph::Build(CityMapLoader::Parse(text, "test.json"));
}

const Connection* Find(const LaneGraph& g, const std::string& from, const std::string& to) {
  const int a = g.FindLane(from), b = g.FindLane(to);
  for (const Connection& c : g.connections())
    if (c.from == a && c.to == b) return &c;
  return nullptr;
}

TEST(LaneGraph, CrossroadsLanesTurnFromTheRightLanes) {
  const LaneGraph g = BuildText(Crossroads());
  // Northbound on "south" (two lanes): the kerb lane goes straight or right (east), the inner
  // lane straight or left (west); nothing else.
  struct Case {
    const char* from;
    const char* to;
    bool exists;
    Turn turn;
  } cases[] = {
      {"south+0", "north+0", true, Turn::Straight}, {"south+1", "north+1", true, Turn::Straight},
      {"south+0", "east+0", true, Turn::Right},     {"south+1", "west-0", true, Turn::Left},
      {"south+1", "east+0", false, Turn::Right},    {"south+0", "west-0", false, Turn::Left},
      {"south+0", "north+1", false, Turn::Straight}, {"west+0", "north+1", true, Turn::Left},
      {"west+0", "south-0", true, Turn::Right},     {"west+0", "east+0", true, Turn::Straight},
  };
  for (const Case& c : cases) {
    const Connection* con = Find(g, c.from, c.to);
    EXPECT_EQ(con != nullptr, c.exists) << c.from << " -> " << c.to;
    if (con && c.exists) {
      EXPECT_EQ(con->turn, c.turn) << c.from << " -> " << c.to;
      // The roads meet square: a right turn is +90 degrees, a left one -90.
      const float degrees = c.turn == Turn::Right ? 90.0f : c.turn == Turn::Left ? -90.0f : 0.0f;
      EXPECT_NEAR(g.TurnDegrees(con->id), degrees, 1.0f) << c.from << " -> " << c.to;
    }
  }
}

TEST(LaneGraph, PathsThatCrossOrMergeConflictAndParallelOnesDoNot) {
  const LaneGraph g = BuildText(Crossroads());
  auto conflict = [&](const char* a0, const char* a1, const char* b0, const char* b1) {
    const Connection* a = Find(g, a0, a1);
    const Connection* b = Find(g, b0, b1);
    EXPECT_TRUE(a && b);
    return std::count(a->conflicts.begin(), a->conflicts.end(), b->id) > 0;
  };
  // Left from the south against straight on from the north.
  EXPECT_TRUE(conflict("south+1", "west-0", "north-1", "south-1"));
  // Both into the one westbound lane.
  EXPECT_TRUE(conflict("south+1", "west-0", "east-0", "west-0"));
  // Crossing straight on.
  EXPECT_TRUE(conflict("south+0", "north+0", "west+0", "east+0"));
  // The two northbound lanes straight on, side by side.
  EXPECT_FALSE(conflict("south+0", "north+0", "south+1", "north+1"));
  // Opposite right turns stay on their own corners.
  EXPECT_FALSE(conflict("south+0", "east+0", "north-0", "west-0"));
}

TEST(LaneGraph, ACarInTheBoxIsOnTheWayItDrivesAlong) {
  // The way a car is crossing the box on, told from where it is and which way it faces.
  const LaneGraph g = BuildText(Crossroads());
  const Connection* left = Find(g, "south+1", "west-0");
  const Connection* straight = Find(g, "west+0", "east+0");
  ASSERT_TRUE(left && straight);
  const glm::vec2 onLeft = left->path.PointAt(0.5f * left->path.length());
  const glm::vec2 leftDir = left->path.DirectionAt(0.5f * left->path.length());
  // Mid-way across, where the ways from one lane have parted.
  const glm::vec2 onStraight = straight->path.PointAt(0.5f * straight->path.length());
  struct Case {
    glm::vec2 p, heading;
    int way;
  } cases[] = {
      {onLeft, leftDir, left->id},
      {{8.0f, 8.0f}, {0.0f, 1.0f}, -1},  // in the box, off every way
      {onStraight, {1.0f, 0.0f}, straight->id},
      {{0.0f, -60.0f}, {0.0f, 1.0f}, -1},  // still on its lane, short of the box
  };
  for (const Case& k : cases)
    EXPECT_EQ(g.ConnectionAt(k.p, k.heading), k.way) << k.p.x << ", " << k.p.y;
}

TEST(LaneGraph, LanesKeepRightAndStopOutsideTheBox) {
  const LaneGraph g = BuildText(Crossroads());
  const Lane& kerb = g.lanes()[g.FindLane("south+0")];
  const Lane& inner = g.lanes()[g.FindLane("south+1")];
  const Lane& down = g.lanes()[g.FindLane("south-0")];
  // Northbound (+Z): +X is on the right; the kerb lane is the outer one.
  EXPECT_NEAR(kerb.path.start().x, 1.5f * 3.25f, 1e-3f);
  EXPECT_NEAR(inner.path.start().x, 0.5f * 3.25f, 1e-3f);
  EXPECT_NEAR(down.path.start().x, -1.5f * 3.25f, 1e-3f);
  const Intersection& box = g.intersections()[g.FindIntersection("c")];
  EXPECT_NEAR(glm::length(kerb.path.end() - glm::vec2(kerb.path.end().x, 0.0f)), box.radius, 1e-3f);
  EXPECT_GT(box.radius, 2 * 3.25f);
  // Arc length runs with the lane: s = 10 is 10 m from its start.
  EXPECT_NEAR(glm::distance(kerb.path.PointAt(10.0f), kerb.path.start()), 10.0f, 1e-3f);
}

TEST(LaneGraph, SignalsGroupOppositeApproachesAndGiveWayMarksTheMinorRoad) {
  const LaneGraph sig = BuildText(Crossroads("signal"));
  const Intersection& x = sig.intersections()[sig.FindIntersection("c")];
  EXPECT_EQ(x.groups, 2);
  auto approachOf = [](const LaneGraph& g, const char* lane) {
    return g.approaches()[g.lanes()[g.FindLane(lane)].approach];
  };
  EXPECT_EQ(approachOf(sig, "south+0").group, approachOf(sig, "north-0").group);
  EXPECT_NE(approachOf(sig, "south+0").group, approachOf(sig, "west+0").group);
  const LaneGraph gw = BuildText(Crossroads("giveway"));
  EXPECT_TRUE(approachOf(gw, "west+0").priority);
  EXPECT_TRUE(approachOf(gw, "east-0").priority);
  EXPECT_FALSE(approachOf(gw, "south+0").priority);
  // Speed signs where the 30 road leaves a node that also has 50 roads.
  bool thirty = false;
  for (const SpeedSign& s : sig.signs()) thirty = thirty || (s.kmh == 30 && s.lane == sig.FindLane("east+0"));
  EXPECT_TRUE(thirty);
}

TEST(LaneGraph, ShortestRouteTurnsAtTheCrossroads) {
  const LaneGraph g = BuildText(Crossroads());
  const LaneRouter router(g);
  // From the south arm, northbound, to the east arm: one right turn.
  const LaneRoute r = router.RouteBetween(glm::vec2(5, -100), glm::vec2(100, -5), glm::vec2(0, 1));
  ASSERT_TRUE(r.found);
  ASSERT_EQ(r.lanes.size(), 2u);
  EXPECT_EQ(g.LaneName(r.lanes[0]), "south+0");
  EXPECT_EQ(g.LaneName(r.lanes[1]), "east+0");
  EXPECT_EQ(g.connections()[r.connections[0]].turn, Turn::Right);
  // The line is continuous and as long as the route says.
  const auto line = r.Polyline(g, 2.0f);
  float len = 0.0f;
  for (std::size_t i = 1; i < line.size(); ++i) {
    EXPECT_LT(glm::distance(line[i - 1], line[i]), 2.01f);
    len += glm::distance(line[i - 1], line[i]);
  }
  EXPECT_NEAR(len, r.length, 0.5f);
  // Heading south from the same point: the turning space at the end, then back north.
  const LaneRoute back = router.RouteBetween(glm::vec2(-5, -100), glm::vec2(5, 100), glm::vec2(0, -1));
  ASSERT_TRUE(back.found);
  EXPECT_EQ(g.connections()[back.connections[0]].turn, Turn::Back);
}

TEST(LaneGraph, TheCityConnectsEveryLaneToEveryOther) {
  const CityMap map = CityMapLoader::Load(CityMapLoader::DefaultPath());
  const LaneGraph g = LaneGraph::Build(map);
  // Every lane reaches every lane: a drive from lane 0 to all, and from all back to lane 0.
  const LaneRouter router(g);
  for (const Lane& l : g.lanes()) {
    ASSERT_TRUE(router.Route({0, 0.0f}, {l.id, 0.0f}).found) << g.LaneName(l.id);
    ASSERT_TRUE(router.Route({l.id, 0.0f}, {0, 0.0f}).found) << g.LaneName(l.id);
  }
  // At each square crossroads every approach can go straight, left and right.
  for (const Intersection& x : g.intersections()) {
    if (x.approaches.size() != 4) continue;
    const glm::vec2 d0 = g.approaches()[x.approaches[0]].dir;
    bool square = true;
    for (int a : x.approaches) {
      const float c = std::abs(glm::dot(d0, g.approaches()[a].dir));
      square = square && (c > 0.99f || c < 0.01f);
    }
    if (!square) continue;
    for (int a : x.approaches) {
      std::set<Turn> turns;
      for (int lane : g.approaches()[a].lanes)
        for (int c : g.lanes()[lane].out) turns.insert(g.connections()[c].turn);
      EXPECT_EQ(turns, (std::set<Turn>{Turn::Straight, Turn::Left, Turn::Right})) << x.id;
    }
  }
  int signals = 0, giveWay = 0;
  for (const Intersection& x : g.intersections()) {
    signals += x.control == NodeControl::Signal;
    giveWay += x.control == NodeControl::GiveWay;
  }
  EXPECT_GE(signals, 12);
  EXPECT_GT(giveWay, 0);
  std::set<int> limits;
  for (const SpeedSign& s : g.signs()) limits.insert(s.kmh);
  EXPECT_EQ(limits, (std::set<int>{30, 50}));
}

struct BadMap {
  const char* what;
  std::string text;
  const char* field;  // the message must name it
};

std::string Replace(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

TEST(CityMapLoader, BadMapsStopWithTheFileAndTheField) {
  const std::string good = Crossroads();
  const BadMap cases[] = {
      {"dangling road end", Replace(good, R"("to": "n")", R"("to": "nowhere")"), "roads[0].to"},
      {"dangling start", Replace(good, R"("from": "s")", R"("from": "x")"), "roads[1].from"},
      {"unknown field", Replace(good, R"("lanes": 1, "speed": 30)", R"("lanes": 1, "speeed": 30)"),
       "roads[2].speeed"},
      {"odd limit", Replace(good, R"("speed": 30)", R"("speed": 40)"), "roads[2].speed"},
      {"duplicate id", Replace(good, R"("id": "east")", R"("id": "north")"), "roads[2].id"},
      {"dead end without a turning space", Replace(good, R"("z": 200, "control": "end")", R"("z": 200)"),
       "nodes[1].control"},
      {"priority of another node's road",
       Replace(Crossroads("giveway", R"(, {"id": "x", "x": 500, "z": 0, "control": "end"})"),
               "[\"west\", \"east\"]", "[\"west\", \"nope\"]"),
       "nodes[0].priority"},
      {"unknown control", Replace(good, R"("control": "signal")", R"("control": "lights")"),
       "nodes[0].control"},
      {"not json", "{\"format\": 1,", "not valid JSON"},
  };
  for (const BadMap& c : cases) {
    try {
      LaneGraph::Build(CityMapLoader::Parse(c.text, "bad.json"));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const CityMapError& e) {
      const std::string msg = e.what();
      EXPECT_EQ(msg.rfind("bad.json: ", 0), 0u) << c.what << ": " << msg;
      EXPECT_NE(msg.find(c.field), std::string::npos) << c.what << ": " << msg;
    }
  }
}

}  // namespace
}  // namespace parkade
