/*
 * Finds the shortest drive with Dijkstra's search over lanes joined by connections, then samples
 * it as points. RouteBetween snaps ground points to lanes and hands them to Route. The LaneRoute
 * names lanes and connections by index, so Polyline must be given the same graph.
 */
#include "platform/traffic/LaneRouter.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

namespace parkade {

LaneRoute LaneRouter::Route(LanePosition from, LanePosition to) const {
  LaneRoute route;
  const auto& lanes = graph_->lanes();
  const auto& cons = graph_->connections();
  if (from.lane < 0 || to.lane < 0) return route;
  route.startS = from.s;
  route.endS = to.s;
  // A target behind the start on the same lane fails this test, so the search has to find a way
  // round and back.
  if (from.lane == to.lane && to.s >= from.s) {
    route.found = true;
    route.lanes = {from.lane};
    route.length = to.s - from.s;
    return route;
  }
  // Dijkstra over lanes; a lane's cost is reached at its start.
  const float inf = std::numeric_limits<float>::max();
  std::vector<float> dist(lanes.size(), inf);
  std::vector<int> via(lanes.size(), -1);  // connection that reached it
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  // The start lane gets no zero cost, which lets a loop return to it. From s 30 on a 100 m lane, a
  // 12 m connection puts the next lane at 70 + 12 = 82; with to.s 20 the length is 102.
  const float firstRest = lanes[from.lane].path.length() - from.s;
  for (int c : lanes[from.lane].out) {
    const float d = firstRest + cons[c].path.length();
    if (d < dist[cons[c].to]) {
      dist[cons[c].to] = d;
      via[cons[c].to] = c;
      open.push({d, cons[c].to});
    }
  }
  while (!open.empty()) {
    const auto [d, lane] = open.top();
    open.pop();
    // A cheaper way pushes the lane again, so its older, dearer entries are skipped here.
    if (d > dist[lane]) continue;
    if (lane == to.lane) break;
    const float next = d + lanes[lane].path.length();
    for (int c : lanes[lane].out) {
      const float nd = next + cons[c].path.length();
      if (nd < dist[cons[c].to]) {
        dist[cons[c].to] = nd;
        via[cons[c].to] = c;
        open.push({nd, cons[c].to});
      }
    }
  }
  if (dist[to.lane] == inf) return route;
  route.found = true;
  route.length = dist[to.lane] + to.s;
  for (int lane = to.lane;;) {
    route.lanes.push_back(lane);
    const int c = via[lane];
    if (lane == from.lane && route.lanes.size() > 1 && c < 0) break;
    if (c < 0) break;
    route.connections.push_back(c);
    lane = cons[c].from;
    // Stop at the first return to the start lane: it may have a via of its own, which would lead
    // on round a loop.
    if (lane == from.lane) {
      route.lanes.push_back(lane);
      break;
    }
  }
  std::reverse(route.lanes.begin(), route.lanes.end());
  std::reverse(route.connections.begin(), route.connections.end());
  return route;
}

LaneRoute LaneRouter::RouteBetween(glm::vec2 from, glm::vec2 to, glm::vec2 heading) const {
  return Route(graph_->Nearest(from, heading), graph_->Nearest(to));
}

std::vector<glm::vec2> LaneRoute::Polyline(const LaneGraph& graph, float step) const {
  std::vector<glm::vec2> out;
  if (!found) return out;
  // The end is added separately: 5 m at step 2 gives 0, 2, 4, 5. A step of zero would never
  // finish.
  auto add = [&](const LanePath& p, float s0, float s1) {
    for (float s = s0; s < s1; s += step) out.push_back(p.PointAt(s));
    out.push_back(p.PointAt(s1));
  };
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const LanePath& p = graph.lanes()[lanes[i]].path;
    add(p, i == 0 ? startS : 0.0f, i + 1 == lanes.size() ? endS : p.length());
    if (i < connections.size()) {
      const LanePath& c = graph.connections()[connections[i]].path;
      add(c, 0.0f, c.length());
    }
  }
  return out;
}

}  // namespace parkade
