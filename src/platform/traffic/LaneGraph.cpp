#include "platform/traffic/LaneGraph.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/traffic/CityMapLoader.h"

namespace parkade {

namespace {

constexpr float kCornerSpace = 5.5f;   // rounded pavement corner between the kerbs and the box edge
constexpr float kStraightDeg = 35.0f;  // turns within this much count as straight on
constexpr float kConflictGap = 3.0f;   // paths closer than this cannot be used together
constexpr float kTurnAccel = 2.5f;     // sideways m/s² a traffic car takes a curve with

float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

Turn TurnBetween(glm::vec2 in, glm::vec2 out) {
  const float angle = std::atan2(Cross(in, out), glm::dot(in, out)) * 57.29578f;
  if (std::abs(angle) <= kStraightDeg) return Turn::Straight;
  if (std::abs(angle) > 150.0f) return Turn::Back;
  // With +X right of +Z a right turn has a negative cross product.
  return angle < 0.0f ? Turn::Right : Turn::Left;
}

LanePath Curve(glm::vec2 p0, glm::vec2 d0, glm::vec2 p3, glm::vec2 d3) {
  const float k = 0.42f * glm::distance(p0, p3);
  const glm::vec2 p1 = p0 + d0 * k, p2 = p3 - d3 * k;
  std::vector<glm::vec2> pts;
  constexpr int kSteps = 12;
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps, u = 1.0f - t;
    pts.push_back(u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3);
  }
  return LanePath(std::move(pts));
}

float SegmentDistance(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
  auto pointSeg = [](glm::vec2 p, glm::vec2 s0, glm::vec2 s1) {
    const glm::vec2 v = s1 - s0;
    const float l2 = glm::dot(v, v);
    const float t = l2 > 0 ? std::clamp(glm::dot(p - s0, v) / l2, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, s0 + v * t);
  };
  const float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
  const float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
  return std::min({pointSeg(a, c, d), pointSeg(b, c, d), pointSeg(c, a, b), pointSeg(d, a, b)});
}

float PathDistance(const LanePath& p, const LanePath& q) {
  float best = std::numeric_limits<float>::max();
  const auto& a = p.points();
  const auto& b = q.points();
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    for (std::size_t j = 0; j + 1 < b.size(); ++j)
      best = std::min(best, SegmentDistance(a[i], a[i + 1], b[j], b[j + 1]));
  return best;
}

}  // namespace

const char* TurnName(Turn t) {
  switch (t) {
    case Turn::Straight: return "straight";
    case Turn::Left: return "left";
    case Turn::Right: return "right";
    case Turn::Back: return "back";
  }
  return "?";
}

LaneGraph LaneGraph::Build(const CityMap& map) {
  LaneGraph g;
  g.timing_ = map.timing;
  g.laneWidth_ = map.laneWidth;
  g.BuildRoads(map);
  g.BuildIntersections(map);
  g.BuildLanes(map);
  g.BuildConnections(map);
  g.BuildConflicts();
  g.BuildSigns(map);
  return g;
}

void LaneGraph::BuildRoads(const CityMap& map) {
  for (const MapRoad& r : map.roads) {
    RoadInfo info;
    info.id = r.id;
    info.name = r.name;
    info.from = map.NodeIndex(r.from);
    info.to = map.NodeIndex(r.to);
    info.lanes = r.lanes;
    info.speedKmh = r.speed;
    info.halfWidth = r.lanes * map.laneWidth;
    info.centre = LanePath(r.points);
    roads_.push_back(std::move(info));
  }
}

void LaneGraph::BuildIntersections(const CityMap& map) {
  for (std::size_t n = 0; n < map.nodes.size(); ++n) {
    const MapNode& node = map.nodes[n];
    Intersection x;
    x.node = static_cast<int>(n);
    x.id = node.id;
    x.control = node.control;
    x.centre = node.pos;
    x.offset = node.offset;
    // The box must hold every crossing road's width, more where roads meet at a sharp angle.
    float widest = 0.0f, minSin = 1.0f;
    std::vector<glm::vec2> dirs;
    for (const RoadInfo& r : roads_) {
      if (r.from != x.node && r.to != x.node) continue;
      widest = std::max(widest, r.halfWidth);
      const glm::vec2 d = r.from == x.node ? r.centre.DirectionAt(0.0f)
                                           : -r.centre.DirectionAt(r.centre.length());
      for (glm::vec2 o : dirs) {
        const float s = std::abs(Cross(d, o));
        if (glm::dot(d, o) > -0.9f) minSin = std::min(minSin, s);
      }
      dirs.push_back(d);
    }
    // A sharp corner also turns a car round it through more than a right angle: its body
    // sweeps wide, so the lines of the roads beside it stand further back.
    const float skew = std::max(0.5f, minSin);
    x.radius = node.control == NodeControl::End ? widest + 1.0f
                                                : (widest + kCornerSpace) / (skew * std::sqrt(skew));
    intersections_.push_back(std::move(x));
  }
  for (RoadInfo& r : roads_) {
    r.trimFrom = intersections_[r.from].radius;
    r.trimTo = intersections_[r.to].radius;
    if (r.trimFrom + r.trimTo > r.centre.length() - 4.0f) {
      const float scale = (r.centre.length() - 4.0f) / (r.trimFrom + r.trimTo);
      r.trimFrom *= std::max(0.0f, scale);
      r.trimTo *= std::max(0.0f, scale);
    }
  }
}

void LaneGraph::BuildLanes(const CityMap& map) {
  for (std::size_t ri = 0; ri < roads_.size(); ++ri) {
    const RoadInfo& r = roads_[ri];
    std::vector<glm::vec2> back(r.centre.points().rbegin(), r.centre.points().rend());
    const LanePath reversed(std::move(back));
    for (int way = 0; way < 2; ++way) {
      const bool fwd = way == 0;
      const LanePath& base = fwd ? r.centre : reversed;
      const float t0 = fwd ? r.trimFrom : r.trimTo, t1 = fwd ? r.trimTo : r.trimFrom;
      for (int i = 0; i < r.lanes; ++i) {
        Lane lane;
        lane.id = static_cast<int>(lanes_.size());
        lane.road = static_cast<int>(ri);
        lane.forward = fwd;
        lane.index = i;
        lane.count = r.lanes;
        lane.fromNode = fwd ? r.from : r.to;
        lane.toNode = fwd ? r.to : r.from;
        lane.speedKmh = r.speedKmh;
        lane.speed = r.speedKmh / 3.6f;
        // Lane 0 is at the kerb: the furthest from the centre line.
        const float right = (static_cast<float>(r.lanes - 1 - i) + 0.5f) * map.laneWidth;
        lane.path = base.Offset(right).Cut(t0, base.length() - t1);
        lanes_.push_back(std::move(lane));
      }
    }
  }
  // Approaches: the lanes of one road into one node, kerb lane first.
  for (Lane& l : lanes_) {
    Intersection& x = intersections_[l.toNode];
    int found = -1;
    for (int a : x.approaches)
      if (approaches_[a].road == l.road) found = a;
    if (found < 0) {
      Approach a;
      a.id = found = static_cast<int>(approaches_.size());
      a.node = l.toNode;
      a.road = l.road;
      a.dir = l.path.DirectionAt(l.path.length());
      approaches_.push_back(a);
      x.approaches.push_back(found);
    }
    approaches_[found].lanes.push_back(l.id);
    l.approach = found;
  }
  for (Approach& a : approaches_) {
    std::sort(a.lanes.begin(), a.lanes.end(),
              [&](int p, int q) { return lanes_[p].index < lanes_[q].index; });
    const Lane& kerb = lanes_[a.lanes.front()];
    const Lane& inner = lanes_[a.lanes.back()];
    a.width = static_cast<float>(a.lanes.size()) * map.laneWidth;
    a.stopLine = 0.5f * (kerb.path.end() + inner.path.end());
    a.light = kerb.path.end() + LanePath::RightOf(a.dir) * (0.5f * map.laneWidth + 1.6f) - a.dir * 0.8f;
    const MapNode& node = map.nodes[a.node];
    a.priority = node.control != NodeControl::GiveWay ||
                 std::find(node.priority.begin(), node.priority.end(), roads_[a.road].id) !=
                     node.priority.end();
  }
  // Phase groups: opposite approaches share a group.
  for (Intersection& x : intersections_) {
    if (x.control != NodeControl::Signal) continue;
    std::vector<int> group(x.approaches.size(), -1);
    for (std::size_t i = 0; i < x.approaches.size(); ++i) {
      if (group[i] >= 0) continue;
      group[i] = x.groups++;
      for (std::size_t j = i + 1; j < x.approaches.size(); ++j)
        if (group[j] < 0 && glm::dot(approaches_[x.approaches[i]].dir,
                                     approaches_[x.approaches[j]].dir) < -0.8f) {
          group[j] = group[i];
          break;
        }
    }
    for (std::size_t i = 0; i < x.approaches.size(); ++i) approaches_[x.approaches[i]].group = group[i];
  }
}

void LaneGraph::BuildConnections(const CityMap& map) {
  for (Lane& in : lanes_) {
    const Intersection& x = intersections_[in.toNode];
    const glm::vec2 din = in.path.DirectionAt(in.path.length());
    auto candidate = [&](const Lane& out) {
      return out.fromNode == in.toNode && (out.road == in.road) == (x.control == NodeControl::End);
    };
    auto turnTo = [&](const Lane& out) {
      return out.road == in.road ? Turn::Back : TurnBetween(din, out.path.DirectionAt(0.0f));
    };
    for (Lane& out : lanes_) {
      if (!candidate(out)) continue;
      bool ok = false;
      switch (turnTo(out)) {
        case Turn::Right: ok = in.index == 0 && out.index == 0; break;
        case Turn::Left: ok = in.index == in.count - 1 && out.index == out.count - 1; break;
        case Turn::Straight: ok = out.index == std::min(in.index, out.count - 1); break;
        case Turn::Back: ok = out.index == out.count - 1; break;
      }
      if (ok) Connect(in, out, turnTo(out));
    }
    if (in.out.empty()) {
      // Where roads meet at odd angles (a kerb lane whose only ways are left turns) the lane
      // takes the gentlest way there is.
      Lane* best = nullptr;
      float bestDot = -2.0f;
      for (Lane& out : lanes_) {
        if (!candidate(out) || out.index != std::min(in.index, out.count - 1)) continue;
        const float d = glm::dot(din, out.path.DirectionAt(0.0f));
        if (d > bestDot) bestDot = d, best = &out;
      }
      if (best) Connect(in, *best, turnTo(*best));
    }
    if (in.out.empty()) {
      const RoadInfo& r = roads_[in.road];
      throw CityMapError(map.file + ": roads[" + std::to_string(in.road) + "].lanes: lane " +
                         std::to_string(in.index) + " of \"" + r.id + "\" into \"" +
                         x.id + "\" cannot connect to any road leaving it");
    }
  }
  // Likewise a lane that no lane would turn into (the inner lane of an avenue met only by
  // right turns) takes the best-aligned lane coming in.
  for (Lane& out : lanes_) {
    if (!out.in.empty() || intersections_[out.fromNode].control == NodeControl::End) continue;
    Lane* best = nullptr;
    float bestDot = -2.0f;
    for (Lane& in : lanes_) {
      if (in.toNode != out.fromNode || in.road == out.road) continue;
      const float d = glm::dot(in.path.DirectionAt(in.path.length()), out.path.DirectionAt(0.0f)) +
                      0.01f * static_cast<float>(in.index);
      if (d > bestDot) bestDot = d, best = &in;
    }
    if (best) Connect(*best, out, TurnBetween(best->path.DirectionAt(best->path.length()),
                                              out.path.DirectionAt(0.0f)));
  }
}

void LaneGraph::Connect(Lane& in, Lane& out, Turn turn) {
  const glm::vec2 din = in.path.DirectionAt(in.path.length());
  const glm::vec2 dout = out.path.DirectionAt(0.0f);
  Connection c;
  c.id = static_cast<int>(connections_.size());
  c.from = in.id;
  c.to = out.id;
  c.node = in.toNode;
  c.approach = in.approach;
  c.turn = turn;
  c.path = Curve(in.path.end(), din, out.path.start(), dout);
  float maxCurve = 0.0f;
  for (float s = 0.0f; s <= c.path.length(); s += 1.0f)
    maxCurve = std::max(maxCurve, std::abs(c.path.CurvatureAt(s, 2.0f)));
  c.speed = std::min(in.speed, out.speed);
  if (maxCurve > 1e-4f) c.speed = std::min(c.speed, std::sqrt(kTurnAccel / maxCurve));
  c.speed = std::max(c.speed, 3.0f);
  in.out.push_back(c.id);
  out.in.push_back(c.id);
  connections_.push_back(std::move(c));
}

void LaneGraph::BuildConflicts() {
  for (Intersection& x : intersections_) {
    std::vector<int> here;
    for (const Connection& c : connections_)
      if (c.node == x.node) here.push_back(c.id);
    for (std::size_t i = 0; i < here.size(); ++i)
      for (std::size_t j = i + 1; j < here.size(); ++j) {
        Connection& a = connections_[here[i]];
        Connection& b = connections_[here[j]];
        // Paths from one lane are followed like the lane itself (the car ahead is the leader).
        if (a.from == b.from) continue;
        const bool clash = a.to == b.to || PathDistance(a.path, b.path) < kConflictGap;
        if (!clash) continue;
        a.conflicts.push_back(b.id);
        b.conflicts.push_back(a.id);
      }
  }
}

void LaneGraph::BuildSigns(const CityMap& map) {
  for (const Lane& l : lanes_) {
    if (l.index != 0) continue;
    bool differs = false;
    for (const RoadInfo& r : roads_)
      if ((r.from == l.fromNode || r.to == l.fromNode) && r.speedKmh != l.speedKmh) differs = true;
    if (!differs) continue;
    SpeedSign s;
    s.lane = l.id;
    s.kmh = l.speedKmh;
    const float at = std::min(5.0f, l.path.length() * 0.5f);
    s.facing = l.path.DirectionAt(at);
    s.pos = l.path.PointAt(at) + LanePath::RightOf(s.facing) * (0.5f * map.laneWidth + 1.4f);
    signs_.push_back(s);
  }
}

LanePosition LaneGraph::Nearest(glm::vec2 p, glm::vec2 heading) const {
  LanePosition best;
  best.distance = std::numeric_limits<float>::max();
  const bool useHeading = glm::dot(heading, heading) > 1e-6f;
  const glm::vec2 h = useHeading ? glm::normalize(heading) : glm::vec2(0.0f);
  for (const Lane& l : lanes_) {
    const LanePath::Projection pr = l.path.Project(p);
    if (pr.distance >= best.distance) continue;
    if (useHeading && glm::dot(l.path.DirectionAt(pr.s), h) < 0.34f) continue;
    best = {l.id, pr.s, pr.distance};
  }
  if (best.lane < 0) best.distance = 0.0f;
  return best;
}

int LaneGraph::ConnectionAt(glm::vec2 p, glm::vec2 heading) const {
  constexpr float kOnPath = 2.5f;  // m off a way's centre line a car still drives it
  int best = -1;
  float bestD = kOnPath;
  for (const Intersection& x : intersections_) {
    if (glm::distance(p, x.centre) > x.radius + 1.0f) continue;
    for (const Connection& c : connections_) {
      if (c.node != x.node) continue;
      const LanePath::Projection pr = c.path.Project(p);
      if (pr.distance < bestD && glm::dot(c.path.DirectionAt(pr.s), heading) > 0.7f) {
        bestD = pr.distance;
        best = c.id;
      }
    }
  }
  return best;
}

std::string LaneGraph::LaneName(int lane) const {
  const Lane& l = lanes_.at(static_cast<std::size_t>(lane));
  return roads_[l.road].id + (l.forward ? "+" : "-") + std::to_string(l.index);
}

int LaneGraph::FindLane(std::string_view name) const {
  for (const Lane& l : lanes_)
    if (LaneName(l.id) == name) return l.id;
  return -1;
}

int LaneGraph::FindIntersection(std::string_view nodeId) const {
  for (const Intersection& x : intersections_)
    if (x.id == nodeId) return x.node;
  return -1;
}

bool LaneGraph::JoinOneRoad(int a, int b) const {
  const Connection& p = connections_.at(static_cast<std::size_t>(a));
  const Connection& q = connections_.at(static_cast<std::size_t>(b));
  const Lane& x = lanes_[static_cast<std::size_t>(p.to)];
  const Lane& y = lanes_[static_cast<std::size_t>(q.to)];
  return p.approach != q.approach && x.road == y.road && x.forward == y.forward;
}

float LaneGraph::TurnDegrees(int connection) const {
  const Connection& c = connections_.at(static_cast<std::size_t>(connection));
  const LanePath& in = lanes_[static_cast<std::size_t>(c.from)].path;
  const glm::vec2 a = in.DirectionAt(in.length());
  const glm::vec2 b = lanes_[static_cast<std::size_t>(c.to)].path.DirectionAt(0.0f);
  return glm::degrees(std::atan2(a.y * b.x - a.x * b.y, glm::dot(a, b)));
}

}  // namespace parkade
