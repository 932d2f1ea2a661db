// make_levels: writes the 34 city levels (assets/city/levels/NN.json) from the city map, with a
// fixed seed, so the files can be made again exactly. Difficulty rises with the level: the
// route gets longer and passes more lights, takes more turns and more 30 zones, and the
// streets carry more traffic.
//
//   citylevels [OUTPUT_DIR]      (default: the game's assets/city/levels)
//
// Each level is the best of many random drives along the lanes (no lane used twice, no
// turning back) measured against the level's goals; its gates stand in the middle of the
// lanes it drives, clear of the intersections, its finish near the end of the last lane. No
// drive takes a right hairpin.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/city/CityLevelFile.h"
#include "content/city/CityLevelLibrary.h"
#include "platform/traffic/CityNetwork.h"

namespace parkade {
namespace {

constexpr unsigned kSeed = 20261225u;
constexpr int kLevels = CityLevelLibrary::kLevels;
constexpr float kClear = 18.0f;  // a gate or the finish stays this far from either lane end
// A right turn sharper than this is too tight for the longest cars to make inside their lane:
// they swing into the oncoming lane, where the traffic waits at its line.
constexpr float kSharpestRight = 120.0f;  // degrees

struct Goal {
  float length;
  int gates, lights, turns, zones30, traffic;
};

Goal GoalOf(int i) {
  const float d = static_cast<float>(i) / static_cast<float>(kLevels - 1);
  return {260.0f + 1300.0f * d,
          2 + static_cast<int>(std::lround(4.0f * d)),
          static_cast<int>(std::lround(5.0f * d)),
          static_cast<int>(std::lround(1.0f + 5.0f * d)),
          static_cast<int>(std::floor(3.0f * d)),
          12 + static_cast<int>(std::lround(40.0f * d))};
}

struct Drive {
  std::vector<int> lanes, connections;
  float startS = 0.0f, endS = 0.0f, length = 0.0f;
  int lights = 0, turns = 0, zones30 = 0;
};

float Yaw(glm::vec2 dir) { return glm::degrees(std::atan2(dir.x, dir.y)); }

// One random drive from a kerb lane, as long as the goal asks.
bool RandomDrive(const LaneGraph& g, const Goal& goal, float difficulty, std::mt19937& rng, Drive& out) {
  std::vector<int> starts;
  for (const Lane& l : g.lanes())
    if (l.path.length() > 2.0f * kClear + 20.0f) starts.push_back(l.id);
  if (starts.empty()) return false;
  Drive d;
  const Lane& first = g.lanes()[static_cast<std::size_t>(starts[std::uniform_int_distribution<std::size_t>(0, starts.size() - 1)(rng)])];
  d.lanes.push_back(first.id);
  d.startS = std::uniform_real_distribution<float>(kClear, first.path.length() - kClear - 20.0f)(rng);
  d.length = first.path.length() - d.startS;
  std::set<int> used{first.id};
  while (d.length < goal.length + kClear) {
    const Lane& cur = g.lanes()[static_cast<std::size_t>(d.lanes.back())];
    std::vector<int> options;
    std::vector<float> weights;
    for (int c : cur.out) {
      const Connection& k = g.connections()[static_cast<std::size_t>(c)];
      if (k.turn == Turn::Back || used.count(k.to) || g.TurnDegrees(c) > kSharpestRight) continue;
      options.push_back(c);
      weights.push_back(k.turn == Turn::Straight ? 3.0f : k.turn == Turn::Right ? 1.5f + difficulty : 0.6f + 1.5f * difficulty);
    }
    if (options.empty()) return false;
    const int c = options[std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(rng)];
    const Connection& k = g.connections()[static_cast<std::size_t>(c)];
    const Lane& next = g.lanes()[static_cast<std::size_t>(k.to)];
    if (cur.approach >= 0 && g.intersections()[static_cast<std::size_t>(g.approaches()[static_cast<std::size_t>(cur.approach)].node)].control == NodeControl::Signal)
      ++d.lights;
    if (k.turn != Turn::Straight) ++d.turns;
    if (next.speedKmh <= 30 && cur.speedKmh > 30) ++d.zones30;
    d.connections.push_back(c);
    d.lanes.push_back(next.id);
    used.insert(next.id);
    d.length += k.path.length() + next.path.length();
  }
  const Lane& last = g.lanes()[static_cast<std::size_t>(d.lanes.back())];
  if (last.path.length() < 2.0f * kClear + 10.0f) return false;
  // End the drive where it meets the goal, but never inside the last lane's first or last metres.
  const float over = d.length - goal.length;
  d.endS = std::clamp(last.path.length() - over, kClear + 10.0f, last.path.length() - kClear);
  d.length -= last.path.length() - d.endS;
  if (first.speedKmh <= 30) ++d.zones30;
  out = d;
  return true;
}

float Miss(const Drive& d, const Goal& goal) {
  return std::fabs(d.length - goal.length) / 100.0f + 2.0f * std::abs(d.lights - goal.lights) +
         1.5f * std::abs(d.turns - goal.turns) + 2.0f * std::abs(d.zones30 - goal.zones30);
}

// A pose `s` metres along lane `lane`.
CityPoseDesc On(const LaneGraph& g, int lane, float s) {
  const LanePath& p = g.lanes()[static_cast<std::size_t>(lane)].path;
  return {p.PointAt(s), Yaw(p.DirectionAt(s))};
}

std::string RoadName(const LaneGraph& g, int lane) {
  const RoadInfo& r = g.roads()[static_cast<std::size_t>(g.lanes()[static_cast<std::size_t>(lane)].road)];
  return r.name.empty() ? r.id : r.name;
}

CityLevelDesc LevelOf(const LaneGraph& g, int index, const Drive& d, const Goal& goal, std::mt19937& rng) {
  CityLevelDesc level;
  for (int l : d.lanes) level.routeLanes.push_back(g.LaneName(l));
  level.routeFrom = d.startS;
  level.routeTo = d.endS;
  level.start = On(g, d.lanes.front(), d.startS);
  level.finish = On(g, d.lanes.back(), d.endS);
  // Gate places: the middle of each lane driven (the first and last lanes only beyond the
  // start and before the finish), spread evenly over the drive.
  struct Place {
    int lane;
    float s;
  };
  std::vector<Place> places;
  for (std::size_t i = 0; i < d.lanes.size(); ++i) {
    const float len = g.lanes()[static_cast<std::size_t>(d.lanes[i])].path.length();
    const float s0 = i == 0 ? d.startS + 25.0f : kClear, s1 = i + 1 == d.lanes.size() ? d.endS - 25.0f : len - kClear;
    if (s1 > s0) places.push_back({d.lanes[i], (s0 + s1) * 0.5f});
  }
  const int gates = std::min<int>(goal.gates, static_cast<int>(places.size()));
  std::vector<bool> taken(places.size(), false);
  for (int k = 0; k < gates; ++k) {
    const std::size_t at = std::min(places.size() - 1, static_cast<std::size_t>((k + 1) * places.size() / static_cast<std::size_t>(gates + 1)));
    taken[at] = true;
    level.checkpoints.push_back(On(g, places[at].lane, places[at].s));
  }
  const int points = 1 + index / 12;
  for (std::size_t i = 0, placed = 0; i < places.size() && static_cast<int>(placed) < points; ++i) {
    const std::size_t at = (i * 7 + static_cast<std::size_t>(rng() % 3)) % places.size();
    if (taken[at]) continue;
    taken[at] = true;
    level.points.push_back(On(g, places[at].lane, places[at].s));
    ++placed;
  }
  // The map's speed signs on the drive become the level's speed triggers.
  for (const SpeedSign& s : g.signs()) {
    const auto it = std::find(d.lanes.begin(), d.lanes.end(), s.lane);
    if (it == d.lanes.end()) continue;
    const LanePath& p = g.lanes()[static_cast<std::size_t>(s.lane)].path;
    const float along = p.Project(s.pos).s;
    if ((it == d.lanes.begin() && along < d.startS + 5.0f) || (it + 1 == d.lanes.end() && along > d.endS - 5.0f)) continue;
    level.speedSigns.push_back({On(g, s.lane, along), s.kmh <= 30 ? 30 : 50});
  }
  level.trafficCars = goal.traffic;
  level.text = "Level " + std::to_string(index + 1) + ": " + RoadName(g, d.lanes.front()) + " to " + RoadName(g, d.lanes.back());
  return level;
}

int Run(const std::filesystem::path& dir) {
  const std::shared_ptr<CityNetwork> net = CityNetwork::Shared();
  const LaneGraph& g = net->graph();
  std::filesystem::create_directories(dir);
  std::mt19937 rng(kSeed);
  for (int i = 0; i < kLevels; ++i) {
    const Goal goal = GoalOf(i);
    const float difficulty = static_cast<float>(i) / static_cast<float>(kLevels - 1);
    Drive best;
    float bestMiss = 1e9f;
    for (int attempt = 0; attempt < 600; ++attempt) {
      Drive d;
      if (!RandomDrive(g, goal, difficulty, rng, d)) continue;
      const float miss = Miss(d, goal);
      if (miss < bestMiss) {
        bestMiss = miss;
        best = d;
      }
    }
    if (best.lanes.empty()) {
      std::fprintf(stderr, "level %d: no drive found\n", i);
      return 1;
    }
    const CityLevelDesc level = LevelOf(g, i, best, goal, rng);
    char name[16];
    std::snprintf(name, sizeof name, "%02d.json", i);
    const std::filesystem::path file = dir / name;
    std::ofstream(file) << CityLevelFile::Write(level);
    // Read back through the game's own checks.
    CityLevelFile::Read(file, *net);
    std::printf("%s  %5.0f m  %d gates  %d lights  %d turns  %d zones-30  %2d signs  %2d cars\n", name, best.length,
                static_cast<int>(level.checkpoints.size()), best.lights, best.turns, best.zones30,
                static_cast<int>(level.speedSigns.size()), level.trafficCars);
  }
  return 0;
}

}  // namespace
}  // namespace parkade

int main(int argc, char** argv) {
  try {
    return parkade::Run(argc > 1 ? std::filesystem::path(argv[1]) : parkade::CityLevelLibrary::Directory() / "levels");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "citylevels: %s\n", e.what());
    return 1;
  }
}
