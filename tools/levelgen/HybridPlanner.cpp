/*
 * Finds a drivable way for a car by growing short arcs from the start and closing the last stretch
 * with a Reeds-Shepp path. Plan first floods a grid with distances from the goal, which
 * GridHeuristic then reads, so GridDistances has to run before any estimate is asked for. Popped
 * nodes are extended through ArcFree, and some also try Shot; the first free shot ends the search,
 * without comparing it with later ones. The path is then rebuilt by walking the parent links back
 * to the start.
 */
#include "levelgen/HybridPlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <queue>
#include <unordered_map>

namespace parkade {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kGrid = 0.5f;
// 72 bins over a full turn make each one 5 degrees wide.
constexpr int kHeadings = 72;
constexpr float kSampleStep = 0.25f;
// Multiples of 1 / radius_, so 1 is full lock. Index 2 must stay the straight one, since a node
// without a steering history starts there.
constexpr float kCurvatures[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};

// The car drives at least this far between two changes of direction: shorter legs are
// within the autopilot's stopping distance and would not be driven as planned.
constexpr float kMinLeg = 3.0f;

struct Node {
  Pose2 pose;
  float g = 0.0f;
  int parent = -1;
  int curvature = 2;  // index into kCurvatures
  bool reverse = false;
  // The huge default lets the start node change direction at once, with no minimum leg to drive
  // first.
  float leg = 1e9f;   // metres since the last change of direction
};


}  // namespace

// The space is held by reference and must outlive the planner; the car and settings are copied.
HybridPlanner::HybridPlanner(const FreeSpace& space, const CarFootprint& car, Settings s)
    : space_(space), car_(car), s_(s), radius_(car.planRadius()) {}

// Dijkstra outwards from the goal over eight neighbours. Cells with less room than half the car's
// width are not entered, and cells out of reach keep 1e9.
void HybridPlanner::GridDistances(const Pose2& goal) {
  const glm::vec2 lo = space_.lo(), hi = space_.hi();
  gx_ = static_cast<int>(std::ceil((hi.x - lo.x) / kGrid)) + 1;
  gz_ = static_cast<int>(std::ceil((hi.y - lo.y) / kGrid)) + 1;
  grid_.assign(static_cast<std::size_t>(gx_) * gz_, 1e9f);
  const float room = car_.width * 0.5f;
  auto cell = [&](int ix, int iz) { return lo + glm::vec2(ix, iz) * kGrid; };
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  const int sx = std::clamp(static_cast<int>(std::round((goal.pos.x - lo.x) / kGrid)), 0, gx_ - 1);
  const int sz = std::clamp(static_cast<int>(std::round((goal.pos.y - lo.y) / kGrid)), 0, gz_ - 1);
  // The goal's cell is seeded without a room check, so the flood can start even where the goal
  // stands in a tight place.
  grid_[static_cast<std::size_t>(sz) * gx_ + sx] = 0.0f;
  open.push({0.0f, sz * gx_ + sx});
  while (!open.empty()) {
    const auto [d, i] = open.top();
    open.pop();
    // A cell is pushed again when its distance drops, so older, longer entries are still queued
    // and are skipped here.
    if (d > grid_[static_cast<std::size_t>(i)]) continue;
    const int ix = i % gx_, iz = i / gx_;
    for (int dz = -1; dz <= 1; ++dz)
      for (int dx = -1; dx <= 1; ++dx) {
        const int jx = ix + dx, jz = iz + dz;
        if ((dx == 0 && dz == 0) || jx < 0 || jz < 0 || jx >= gx_ || jz >= gz_) continue;
        if (space_.Distance(cell(jx, jz)) < room) continue;
        const float nd = d + kGrid * ((dx != 0 && dz != 0) ? 1.4142f : 1.0f);
        float& slot = grid_[static_cast<std::size_t>(jz) * gx_ + jx];
        if (nd < slot) {
          slot = nd;
          open.push({nd, jz * gx_ + jx});
        }
      }
  }
}

float HybridPlanner::GridHeuristic(glm::vec2 p) const {
  const glm::vec2 lo = space_.lo();
  const int ix = std::clamp(static_cast<int>(std::round((p.x - lo.x) / kGrid)), 0, gx_ - 1);
  const int iz = std::clamp(static_cast<int>(std::round((p.y - lo.y) / kGrid)), 0, gz_ - 1);
  const float d = grid_[static_cast<std::size_t>(iz) * gx_ + ix];
  return d > 1e8f ? 0.0f : d;  // a cell the grid never reached (the body's own corner) says nothing
}

bool HybridPlanner::ArcFree(const Pose2& from, float kappa, float ds, std::vector<Sample>* out, bool reverse) const {
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(ds) / kSampleStep)));
  for (int i = 1; i <= n; ++i) {
    const Pose2 p = from.Moved(kappa, ds * static_cast<float>(i) / static_cast<float>(n));
    if (!space_.BodyFree(car_, p, s_.margin)) return false;
    if (out) out->push_back({p, reverse});
  }
  return true;
}

std::optional<std::vector<HybridPlanner::Sample>> HybridPlanner::Shot(const Pose2& from, bool arrivedReverse,
                                                                       float leg, const Pose2& goal,
                                                                       bool arriveReverse) const {
  // Costs and the rules on legs come from the pieces alone; only the cheapest paths are
  // sampled and checked, in order, until one is free.
  struct Option {
    float cost;
    // Points into `paths`, which must stay unchanged while the options are in use.
    const ReedsShepp::Path* path;
  };
  const std::vector<ReedsShepp::Path> paths = ReedsShepp::Candidates(from, goal, radius_);
  std::vector<Option> options;
  for (const ReedsShepp::Path& p : paths) {
    // A negative length means backing up, so the last piece's sign tells how the car arrives.
    if (p.empty() || (p.back().length < 0.0f) != arriveReverse) continue;
    // The run starts with the metres already driven: after a 2 m leg, 1.5 m more the same way
    // makes 3.5 m, enough to allow a change.
    float cost = 0.0f, run = leg;
    bool dir = arrivedReverse, ok = true;
    int cusps = 0;
    for (const ReedsShepp::Piece& piece : p) {
      const bool back = piece.length < 0.0f;
      if (back != dir) {
        ok = ok && run >= kMinLeg;
        run = 0.0f;
        dir = back;
        ++cusps;
      }
      run += std::fabs(piece.length);
      cost += std::fabs(piece.length) * (back ? s_.reverseCost : 1.0f);
    }
    // The final leg must reach the minimum too.
    if (!ok || run < kMinLeg) continue;
    options.push_back({cost + s_.switchCost * static_cast<float>(cusps), &p});
  }
  std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) { return a.cost < b.cost; });
  for (const Option& o : options) {
    std::vector<Sample> samples = ReedsShepp::Sampled(from, *o.path, radius_, kSampleStep);
    bool free = true;
    for (const Sample& x : samples)
      if (!(free = space_.BodyFree(car_, x.pose, s_.margin))) break;
    if (free) return samples;
  }
  return std::nullopt;
}

std::optional<HybridPlanner::Result> HybridPlanner::Plan(const Pose2& start, const Pose2& goal, bool arriveReverse) {
  GridDistances(goal);
  const glm::vec2 lo = space_.lo();
  auto key = [&](const Pose2& p) -> std::int64_t {
    const auto ix = static_cast<std::int64_t>(std::floor((p.pos.x - lo.x) / kGrid));
    const auto iz = static_cast<std::int64_t>(std::floor((p.pos.y - lo.y) / kGrid));
    // The remainder folds a yaw of exactly pi, which would give bin 72, back into bin 0.
    const auto ih = static_cast<std::int64_t>(std::floor((WrapAngle(p.yaw) + kPi) / (2.0f * kPi) * kHeadings)) % kHeadings;
    return (ix * 4096 + iz) * kHeadings + ih;
  };
  auto heuristic = [&](const Pose2& p) {
    return std::max(ReedsShepp::ShortestLength(p, goal, radius_), GridHeuristic(p.pos));
  };

  std::vector<Node> nodes{{start, 0.0f, -1, 2, false}};
  std::unordered_map<std::int64_t, float> bestG{{key(start), 0.0f}};
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  open.push({heuristic(start), 0});
  Result result;
  while (!open.empty() && result.expansions < s_.maxExpansions) {
    const int at = open.top().second;
    open.pop();
    // A copy, because push_back below may move the vector's storage.
    const Node node = nodes[static_cast<std::size_t>(at)];
    // A cheaper way into the same cell has turned up since this node was queued.
    if (node.g > bestG[key(node.pose)] + 1e-4f) continue;
    ++result.expansions;
    const float toGoal = glm::length(goal.pos - node.pose.pos);
    // Shots are costly, so away from the goal only every eighth expansion tries one.
    if (toGoal < 12.0f || result.expansions % 8 == 0) {
      if (auto tail = Shot(node.pose, node.reverse, node.leg, goal, arriveReverse)) {
        std::vector<Sample> path;
        for (int i = at; nodes[static_cast<std::size_t>(i)].parent >= 0; i = nodes[static_cast<std::size_t>(i)].parent) {
          const Node& n = nodes[static_cast<std::size_t>(i)];
          const Node& p = nodes[static_cast<std::size_t>(n.parent)];
          std::vector<Sample> arc;
          // Only regenerates the samples; this arc was found free when its node was made.
          ArcFree(p.pose, kCurvatures[n.curvature] / radius_, n.reverse ? -s_.step : s_.step, &arc, n.reverse);
          path.insert(path.begin(), arc.begin(), arc.end());
        }
        path.insert(path.end(), tail->begin(), tail->end());
        result.samples = std::move(path);
        return result;
      }
    }
    for (int dir = 0; dir < 2; ++dir) {
      const bool reverse = dir == 1;
      if (reverse != node.reverse && node.leg < kMinLeg) continue;
      for (int c = 0; c < 5; ++c) {
        const float kappa = kCurvatures[c] / radius_;
        const float ds = reverse ? -s_.step : s_.step;
        if (!ArcFree(node.pose, kappa, ds, nullptr, reverse)) continue;
        Node next;
        next.pose = node.pose.Moved(kappa, ds);
        next.parent = at;
        next.curvature = c;
        next.reverse = reverse;
        next.leg = reverse == node.reverse ? node.leg + s_.step : s_.step;
        // The car starts in a forward gear: backing up first is a change too.
        next.g = node.g + s_.step * (reverse ? s_.reverseCost : 1.0f) + s_.steerCost * s_.step * std::fabs(kCurvatures[c]) +
                 (node.reverse != reverse ? s_.switchCost : 0.0f) +
                 0.1f * std::fabs(kCurvatures[c] - kCurvatures[node.curvature]);
        const std::int64_t k = key(next.pose);
        auto it = bestG.find(k);
        if (it != bestG.end() && it->second <= next.g) continue;
        bestG[k] = next.g;
        nodes.push_back(next);
        open.push({next.g + heuristic(next.pose), static_cast<int>(nodes.size() - 1)});
      }
    }
  }
  // Reached when the queue runs dry or the expansion limit is hit; the caller can't tell which.
  return std::nullopt;
}

}  // namespace parkade
