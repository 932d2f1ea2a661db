#include "platform/traffic/TrafficSim.h"

#include <algorithm>
#include <cmath>

namespace parkade {

namespace {

constexpr float kLookAhead = 90.0f;     // m of path a car watches
constexpr float kClaimMargin = 14.0f;   // m before its braking distance a car asks for the box
constexpr float kYellowBrake = 2.5f;    // m/s² a car would brake with to stop for a yellow
constexpr float kKeepClear = 0.3f;      // m a step never closes a gap below
constexpr float kStopped = 0.4f;        // m/s: at rest
constexpr float kPlayerClear = 0.8f;    // m a car keeps between its side and the player's car
constexpr float kSiblingReach = 7.0f;   // m into a sibling connection a car still counts as ahead

float Uniform(std::mt19937& rng, float a, float b) {
  return a + (b - a) * (static_cast<float>(rng() >> 8) / 16777216.0f);
}

}  // namespace

TrafficSim::TrafficSim(const LaneGraph& graph, const SignalClock& clock, std::uint32_t seed)
    : graph_(graph), clock_(clock), rng_(seed), claims_(graph.connections().size(), 0) {}

const LanePath& TrafficSim::PathOf(const TrafficCar& c) const {
  return c.onConnection ? graph_.connections()[c.edge].path : graph_.lanes()[c.edge].path;
}

void TrafficSim::Clear() {
  cars_.clear();
  std::fill(claims_.begin(), claims_.end(), 0);
}

float TrafficSim::FrontToLine(const TrafficCar& c) const {
  return graph_.lanes()[c.edge].path.length() - c.s - 0.5f * c.length;
}

void TrafficSim::Claim(TrafficCar& c) {
  c.claimed = true;
  ++claims_[c.next];
}

void TrafficSim::Release(int connection) {
  if (connection >= 0 && claims_[connection] > 0) --claims_[connection];
}

// ---- 1 claims ----

bool TrafficSim::LightLets(const TrafficCar& c, bool holding) const {
  const SignalState st = clock_.StateOf(graph_.lanes()[c.edge].approach);
  if (st.signal == Signal::Green) return true;
  if (st.signal == Signal::Red) return false;
  // Yellow: go only when stopping would be harsh and the line is reached before red.
  const float d = FrontToLine(c);
  const bool cannotStop = c.v * c.v / (2.0f * kYellowBrake) > d;
  return cannotStop && (holding || d < c.v * st.remaining);
}

// The player's car is in the way of a car of `width` on path `p` when its footprint, turned as
// it stands, reaches into the car's lane: a car beside it in the next lane, parallel, is not.
bool TrafficSim::PlayerOnPath(const LanePath& p, const LanePath::Projection& pr, float width) const {
  const glm::vec2 along = p.DirectionAt(pr.s);
  const float cosA = std::abs(glm::dot(player_.dir, along));
  const float sinA = std::abs(player_.dir.x * along.y - player_.dir.y * along.x);
  const float reach = 0.5f * (player_.width * cosA + player_.length * sinA);
  return pr.distance < reach + 0.5f * width + kPlayerClear;
}

bool TrafficSim::RoomBeyond(const TrafficCar& c) const {
  const Connection& con = graph_.connections()[c.next];
  const float need = c.length + idm.minGap + 1.0f;
  float free = graph_.lanes()[con.to].path.length();
  float queued = 0.0f;
  for (const TrafficCar& o : cars_) {
    if (&o == &c) continue;
    if (!o.onConnection && o.edge == con.to) free = std::min(free, o.s - 0.5f * o.length);
    const bool sameWay = (o.onConnection && o.edge == c.next) ||
                         (!o.onConnection && o.claimed && o.next == c.next);
    if (sameWay) queued += o.length + idm.minGap;
  }
  if (player_.present) {
    const LanePath& exit = graph_.lanes()[con.to].path;
    const LanePath::Projection pr = exit.Project(player_.pos);
    if (PlayerOnPath(exit, pr, c.width) && pr.s < free)
      free = std::min(free, pr.s - 0.5f * player_.length);
  }
  return free - queued >= need;
}

int TrafficSim::Rank(int connection) const {
  const Connection& con = graph_.connections()[connection];
  const Intersection& x = graph_.intersections()[con.node];
  if (x.control == NodeControl::GiveWay) return graph_.approaches()[con.approach].priority ? 1 : 0;
  if (x.control == NodeControl::Signal) return con.turn == Turn::Left ? 0 : 1;
  return 1;
}

bool TrafficSim::MustYield(const TrafficCar& c) const {
  const Connection& mine = graph_.connections()[c.next];
  const int myRank = Rank(c.next);
  for (const TrafficCar& o : cars_) {
    if (&o == &c || o.onConnection || o.next < 0 || o.claimed) continue;
    if (std::find(mine.conflicts.begin(), mine.conflicts.end(), o.next) == mine.conflicts.end())
      continue;
    if (Rank(o.next) <= myRank) continue;
    if (clock_.StateOf(graph_.lanes()[o.edge].approach).signal == Signal::Red) continue;
    const float d = FrontToLine(o);
    if (d < 60.0f && d / std::max(o.v, 0.5f) < kGapTime) return true;
  }
  return false;
}

// The player's way blocks every way that crosses it or ends in the same lane, as a claim does,
// and the ways from other approaches into the lanes beside its own: the player's car may be
// longer than any traffic car, and sweeps over the lane line as it leaves a turn.
bool TrafficSim::PlayerHolds(int connection) const {
  if (!player_.present || player_.way < 0 || player_.way == connection) return false;
  const Connection& held = graph_.connections()[static_cast<std::size_t>(player_.way)];
  if (held.to == graph_.connections()[static_cast<std::size_t>(connection)].to) return true;
  if (graph_.JoinOneRoad(player_.way, connection)) return true;
  return std::find(held.conflicts.begin(), held.conflicts.end(), connection) != held.conflicts.end();
}

bool TrafficSim::MayEnter(const TrafficCar& c) const {
  if (!LightLets(c, false) || PlayerHolds(c.next)) return false;
  for (int k : graph_.connections()[c.next].conflicts)
    if (claims_[k] > 0) return false;
  return RoomBeyond(c) && !MustYield(c);
}

void TrafficSim::UpdateClaims() {
  for (TrafficCar& c : cars_) {
    if (c.tail >= 0 && !c.onConnection && c.s - 0.5f * c.length > 0.5f) {
      Release(c.tail);
      c.tail = -1;
    }
    if (c.onConnection || c.next < 0) continue;
    const float d = FrontToLine(c);
    if (c.claimed) {
      // Not over the line yet: a light that turns is obeyed if the car can still stop, and a
      // car held up short of its line by the one ahead gives the way back (holding it there
      // would keep the box shut for the cars that cross it, the one ahead among them).
      if (d > 0.0f && (!LightLets(c, true) || (c.blocked && d > 2.0f))) {
        c.claimed = false;
        Release(c.next);
      }
      continue;
    }
    const float reach = c.v * c.v / (2.0f * idm.brake) + kClaimMargin;
    if (d < reach && MayEnter(c)) Claim(c);
  }
}

// ---- 2 following ----

TrafficSim::Ahead TrafficSim::FindAhead(const TrafficCar& c) const {
  Ahead best;
  auto consider = [&](float gap, float v, Ahead::Kind kind, const TrafficCar* car) {
    if (gap < best.gap) best = {gap, v, kind, car};
  };
  // The path ahead as up to three edges with the distance from the car's centre to their start.
  struct Leg {
    bool conn;
    int id;
    float start;
  } legs[3];
  int n = 0;
  const float here = PathOf(c).length();
  legs[n++] = {c.onConnection, c.edge, -c.s};
  if (!c.onConnection && c.next >= 0) {
    legs[n++] = {true, c.next, here - c.s};
    const Connection& con = graph_.connections()[c.next];
    legs[n++] = {false, con.to, here - c.s + con.path.length()};
  } else if (c.onConnection) {
    legs[n++] = {false, graph_.connections()[c.edge].to, here - c.s};
  }
  const int fromLane = c.onConnection ? graph_.connections()[c.edge].from : c.edge;
  for (const TrafficCar& o : cars_) {
    if (&o == &c) continue;
    for (int i = 0; i < n; ++i) {
      if (legs[i].conn != o.onConnection || legs[i].id != o.edge) continue;
      const float along = legs[i].start + o.s;
      if (along > 0.0f && along < kLookAhead)
        consider(along - 0.5f * (c.length + o.length), o.v, Ahead::Kind::Car, &o);
    }
    // Just into another connection from the same lane: still in the way.
    if (o.onConnection && o.s - 0.5f * o.length < kSiblingReach &&
        graph_.connections()[o.edge].from == fromLane && !(c.onConnection && c.edge == o.edge)) {
      const float along = (c.onConnection ? -c.s : here - c.s) + o.s;
      if (along > 0.0f) consider(along - 0.5f * (c.length + o.length), o.v, Ahead::Kind::Car, &o);
    }
  }
  if (player_.present) {
    for (int i = 0; i < n; ++i) {
      const LanePath& p = legs[i].conn ? graph_.connections()[legs[i].id].path
                                       : graph_.lanes()[legs[i].id].path;
      const float reach = kLookAhead - legs[i].start;
      if (reach <= 0.0f || glm::distance(player_.pos, p.start()) > p.length() + 10.0f) continue;
      const LanePath::Projection pr = p.Project(player_.pos);
      if (!PlayerOnPath(p, pr, c.width)) continue;
      const float along = legs[i].start + pr.s;
      if (along <= 0.0f || along > kLookAhead) continue;
      const float fwd = glm::dot(player_.dir, p.DirectionAt(pr.s)) * player_.speed;
      consider(along - 0.5f * c.length - 0.5f * player_.length, std::max(fwd, 0.0f),
               Ahead::Kind::Player, nullptr);
      break;
    }
  }
  if (!c.onConnection && !c.claimed) {
    const SignalState st = clock_.StateOf(graph_.lanes()[c.edge].approach);
    const Ahead::Kind k = st.signal == Signal::Green ? Ahead::Kind::Wait : Ahead::Kind::Light;
    consider(FrontToLine(c), 0.0f, k, nullptr);
  }
  return best;
}

float TrafficSim::WantedSpeed(const TrafficCar& c) const {
  if (c.onConnection) return graph_.connections()[c.edge].speed * std::min(c.factor, 1.0f);
  const Lane& lane = graph_.lanes()[c.edge];
  float v0 = lane.speed * c.factor;
  if (c.next >= 0) {
    // Slow for the curve ahead in time, braking comfortably.
    const float vc = graph_.connections()[c.next].speed;
    const float d = std::max(0.0f, FrontToLine(c));
    v0 = std::min(v0, std::sqrt(vc * vc + 2.0f * idm.brake * 0.6f * d));
  }
  return std::max(v0, 1.0f);
}

// ---- 3, 4 moving and turning ----

void TrafficSim::EnterLane(TrafficCar& c, int lane, float s) {
  c.onConnection = false;
  c.edge = lane;
  c.s = s;
  c.claimed = false;
  c.next = -1;
  const Lane& l = graph_.lanes()[lane];
  if (l.out.empty()) return;
  float total = 0.0f;
  for (int k : l.out) total += graph_.connections()[k].turn == Turn::Straight ? 2.0f : 1.0f;
  float pick = Uniform(rng_, 0.0f, total);
  for (int k : l.out) {
    pick -= graph_.connections()[k].turn == Turn::Straight ? 2.0f : 1.0f;
    c.next = k;
    if (pick <= 0.0f) break;
  }
}

void TrafficSim::Move(TrafficCar& c, float ds) {
  c.rolled += ds;
  if (!c.onConnection) {
    const Lane& lane = graph_.lanes()[c.edge];
    const float before = FrontToLine(c);
    c.s += ds;
    if (before > 0.0f && FrontToLine(c) <= 0.0f &&
        clock_.StateOf(lane.approach).signal == Signal::Red)
      ++stats_.redLinePasses;
    if (c.s >= lane.path.length() && c.next >= 0 && c.claimed) {
      const float over = c.s - lane.path.length();
      c.onConnection = true;
      c.edge = c.next;
      c.next = -1;
      c.s = over;
    }
  } else {
    c.s += ds;
  }
  if (c.onConnection) {
    const Connection& con = graph_.connections()[c.edge];
    if (c.s >= con.path.length()) {
      if (c.tail >= 0) Release(c.tail);
      c.tail = con.id;
      EnterLane(c, con.to, c.s - con.path.length());
    }
  }
}

glm::vec2 TrafficSim::PointAlong(const TrafficCar& c, float delta) const {
  const LanePath& p = PathOf(c);
  const float at = c.s + delta;
  if (at >= 0.0f && at <= p.length()) return p.PointAt(at);
  if (at < 0.0f) {
    const LanePath* before = nullptr;
    if (c.onConnection) before = &graph_.lanes()[graph_.connections()[c.edge].from].path;
    else if (c.tail >= 0) before = &graph_.connections()[c.tail].path;
    if (before && before->length() + at >= 0.0f) return before->PointAt(before->length() + at);
    return p.start() + p.DirectionAt(0.0f) * at;
  }
  const LanePath* after = nullptr;
  if (c.onConnection) after = &graph_.lanes()[graph_.connections()[c.edge].to].path;
  else if (c.next >= 0) after = &graph_.connections()[c.next].path;
  const float over = at - p.length();
  if (after && over <= after->length()) return after->PointAt(over);
  return p.end() + p.DirectionAt(p.length()) * over;
}

void TrafficSim::UpdatePose(TrafficCar& c) const {
  const LanePath& p = PathOf(c);
  // Both axles on the path: the body takes the chord between them, cutting the inside of a
  // curve as a real car does instead of swinging out at both ends.
  const float half = 0.3f * c.length;
  const glm::vec2 back = PointAlong(c, -half), front = PointAlong(c, half);
  const glm::vec2 d = front - back;
  c.pos = 0.5f * (front + back);
  if (glm::dot(d, d) > 1e-6f) c.dir = glm::normalize(d);
  c.steer = p.CurvatureAt(c.s, 2.0f);
  c.indicator = Turn::Straight;
  const int turnAt = c.onConnection ? c.edge : c.next;
  if (turnAt >= 0) {
    const Turn t = graph_.connections()[turnAt].turn;
    const bool near = c.onConnection || FrontToLine(c) < 45.0f;
    if (near && (t == Turn::Left || t == Turn::Right)) c.indicator = t;
  }
}

// ---- 5 population ----

bool TrafficSim::OutOfSight(glm::vec2 p) const {
  if (!player_.present) return true;
  const glm::vec2 d = p - player_.pos;
  const float dist = glm::length(d);
  if (dist < 1.0f) return false;
  if (dist > radius) return true;
  // Behind the player's view, or far down a street the buildings hide.
  return glm::dot(d / dist, player_.view) < 0.35f || dist > 170.0f;
}

bool TrafficSim::Fits(int lane, float s, float length) const {
  const Lane& l = graph_.lanes()[lane];
  if (s < 0.5f * length + 2.0f || s > l.path.length() - 0.5f * length - 25.0f) return false;
  const glm::vec2 p = l.path.PointAt(s);
  for (const TrafficCar& o : cars_)
    if (glm::distance(o.pos, p) < 0.5f * (length + o.length) + 8.0f) return false;
  if (player_.present && glm::distance(player_.pos, p) < 0.5f * (length + player_.length) + 12.0f)
    return false;
  return true;
}

bool TrafficSim::Place(int lane, float s, float v, int look, int next) {
  const TrafficLook& lk = looks[static_cast<std::size_t>(look) % looks.size()];
  if (lane < 0 || lane >= static_cast<int>(graph_.lanes().size())) return false;
  const float len = graph_.lanes()[lane].path.length();
  if (s < 0.5f * lk.length || s > len - 0.5f * lk.length) return false;
  for (const TrafficCar& o : cars_)
    if (glm::distance(o.pos, graph_.lanes()[lane].path.PointAt(s)) < 0.5f * (lk.length + o.length) + 0.5f)
      return false;
  TrafficCar c;
  c.id = nextId_++;
  c.look = look;
  c.length = lk.length;
  c.width = lk.width;
  c.factor = 1.0f;
  EnterLane(c, lane, s);
  const auto& out = graph_.lanes()[lane].out;
  if (next >= 0) {
    if (std::find(out.begin(), out.end(), next) == out.end()) return false;
    c.next = next;
  }
  c.v = v;
  UpdatePose(c);
  cars_.push_back(c);
  ++stats_.spawned;
  return true;
}

bool TrafficSim::Spawn() {
  const auto& lanes = graph_.lanes();
  float totalWeight = 0.0f;
  for (const TrafficLook& l : looks) totalWeight += l.weight;
  for (int attempt = 0; attempt < 12; ++attempt) {
    const int lane = static_cast<int>(rng_() % lanes.size());
    const float s = Uniform(rng_, 0.0f, lanes[lane].path.length());
    float pick = Uniform(rng_, 0.0f, totalWeight);
    int look = 0;
    for (std::size_t i = 0; i < looks.size(); ++i) {
      look = static_cast<int>(i);
      pick -= looks[i].weight;
      if (pick <= 0.0f) break;
    }
    const float factor = Uniform(rng_, 0.85f, 1.08f);
    const glm::vec2 p = lanes[lane].path.PointAt(s);
    if (player_.present) {
      const float dist = glm::distance(p, player_.pos);
      if (dist < spawnMin || dist > radius || !OutOfSight(p)) continue;
    }
    if (!Fits(lane, s, looks[look].length)) continue;
    TrafficCar c;
    c.id = nextId_++;
    c.look = look;
    c.length = looks[look].length;
    c.width = looks[look].width;
    c.factor = look == 0 ? factor : std::min(factor, 0.95f);
    EnterLane(c, lane, s);
    UpdatePose(c);
    cars_.push_back(c);
    // Start at a speed that suits what is ahead.
    TrafficCar& placed = cars_.back();
    const Ahead ahead = FindAhead(placed);
    const float safe = std::sqrt(std::max(0.0f, 2.0f * idm.brake * (ahead.gap - idm.minGap - 4.0f)));
    placed.v = std::min(WantedSpeed(placed) * 0.8f, safe);
    ++stats_.spawned;
    return true;
  }
  return false;
}

void TrafficSim::Populate() {
  for (std::size_t i = 0; i < cars_.size();) {
    TrafficCar& c = cars_[i];
    const bool far = player_.present && glm::distance(c.pos, player_.pos) > radius + 60.0f;
    const bool stuck = c.stuck >= kStuckSeconds;
    if ((far || stuck) && OutOfSight(c.pos)) {
      if (c.claimed) Release(c.onConnection ? c.edge : c.next);
      if (c.tail >= 0) Release(c.tail);
      (stuck ? stats_.respawnedStuck : stats_.removed) += 1;
      cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
  // A few new cars a step, so a fresh city fills within a second or two.
  for (int k = 0; k < 3 && static_cast<int>(cars_.size()) < target; ++k)
    if (!Spawn()) break;
  while (static_cast<int>(cars_.size()) > target) {
    // Density lowered: the furthest cars out of sight go first.
    std::size_t worst = cars_.size();
    float far = -1.0f;
    for (std::size_t i = 0; i < cars_.size(); ++i) {
      const float d = player_.present ? glm::distance(cars_[i].pos, player_.pos) : static_cast<float>(i);
      if (OutOfSight(cars_[i].pos) && d > far) far = d, worst = i;
    }
    if (worst == cars_.size()) break;
    TrafficCar& c = cars_[worst];
    if (c.claimed) Release(c.onConnection ? c.edge : c.next);
    if (c.tail >= 0) Release(c.tail);
    cars_.erase(cars_.begin() + static_cast<std::ptrdiff_t>(worst));
    ++stats_.removed;
  }
}

void TrafficSim::Step(float dt) {
  UpdateClaims();
  std::vector<Ahead> ahead(cars_.size());
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    TrafficCar& c = cars_[i];
    ahead[i] = FindAhead(c);
    const Ahead& a = ahead[i];
    c.a = Idm::Acceleration(idm, c.v, WantedSpeed(c), a.gap, a.v, a.kind != Ahead::Kind::None);
  }
  for (std::size_t i = 0; i < cars_.size(); ++i) {
    TrafficCar& c = cars_[i];
    const Ahead& a = ahead[i];
    c.v = std::max(0.0f, c.v + c.a * dt);
    float ds = c.v * dt;
    // Never through what is ahead: the step stops short of it.
    if (a.kind != Ahead::Kind::None && ds > a.gap - kKeepClear) {
      ds = std::max(0.0f, a.gap - kKeepClear);
      c.v = std::min(c.v, ds / dt);
    }
    c.braking = c.a < -0.6f || c.v < kStopped;
    const bool waitingForLight = a.kind == Ahead::Kind::Light;
    const bool behindBlocked = a.kind == Ahead::Kind::Car && a.car && a.car->blocked;
    c.blocked = c.v < kStopped && !waitingForLight &&
                (a.kind == Ahead::Kind::Player || a.kind == Ahead::Kind::Wait || behindBlocked);
    c.stuck = c.blocked ? c.stuck + dt : 0.0f;
    c.waitsForPlayer = c.v < kStopped && a.kind == Ahead::Kind::Player;
    Move(c, ds);
    UpdatePose(c);
  }
  if (populate) Populate();
}

}  // namespace parkade
