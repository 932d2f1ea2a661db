#include "city/CityAutopilot.h"

// Sections: switching · the route · each step · speed · obstacles · junctions · indicators

#include <algorithm>
#include <cmath>
#include <limits>

#include "city/CityManger.h"
#include "city/CityRoute.h"
#include "city/JunctionWatch.h"
#include "platform/device/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "core/Tags.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/traffic/TrafficSim.h"
#include "platform/traffic/TrafficSystem.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

constexpr float kKmh = 3.6f;
constexpr float kStep = 2.0f;            // metres between the route's points
constexpr float kOwnLaneWidth = 1.9f;    // a traffic car this close to the route is in the way
constexpr float kFinishRun = 8.0f;       // metres driven on past the route's end, into the finish
constexpr int kSenseEvery = 1;           // physics steps between looks at the traffic
constexpr float kSpeedGain = 2.5f;       // m/s² per m/s over the speed allowed
constexpr float kStallSeconds = 1.5f;    // pressing on without moving this long: stalled
constexpr float kDeadlockSeconds = 3.0f; // standing behind a car that waits for us this long
constexpr float kBackOff = 3.0f;         // metres backed off
constexpr float kCreepKmh = 7.0f;        // after backing off, up to the next 20 m
constexpr float kNose = 2.4f;            // metres from the car's centre to its nose
constexpr float kLightZone = 5.5f;       // metres past the line a light still sees the car

glm::vec2 Flat(const glm::vec3& v) { return {v.x, v.z}; }
glm::vec2 RightOf(glm::vec2 d) { return {d.y, -d.x}; }

CityManger* Running() {
  CityManger* m = CityManger::Instance.get();
  return m && m->isActiveAndEnabled() && DrivingSceneManager::Running() == m ? m : nullptr;
}

void Press(GameObject* g) {
  Button* b = g ? g->GetComponent<Button>() : nullptr;
  if (b && b->IsInteractable()) b->Click();
}

}  // namespace

// --- switching -------------------------------------------------------------------------------

bool CityAutopilot::Switch(bool on, std::string* why) {
  CityManger* m = Running();
  GameObject* car = m ? m->Player.get() : nullptr;
  if (!car) {
    if (why) *why = "there is no city level running";
    return false;
  }
  auto* pilot = car->GetComponent<CityAutopilot>();
  if (on) {
    auto* route = m->lvl ? m->lvl->GetComponent<CityRoute>() : nullptr;
    if (!route || !route->lanes.found) {
      if (why) *why = "this level records no route on the map";
      return false;
    }
    if (!pilot) pilot = car->AddComponent<CityAutopilot>();
    pilot->set_enabled(true);
  } else if (pilot) {
    pilot->set_enabled(false);
  }
  return true;
}

void CityAutopilot::OnEnable() { engaged_ = false; }

void CityAutopilot::OnDisable() {
  engaged_ = false;
  Input::SetScriptDrive({}, false);
}

// --- the route -------------------------------------------------------------------------------

void CityAutopilot::Begin(const CityManger& m, const CityRoute& route) {
  net_ = CityNetwork::Shared();
  const LaneGraph& g = net_->graph();
  line_ = route.lanes.Polyline(g, kStep);
  // On past the end, so the car noses into the finish block.
  if (line_.size() >= 2) {
    const glm::vec2 dir = glm::normalize(line_.back() - line_[line_.size() - 2]);
    line_.push_back(line_.back() + dir * kFinishRun);
  }
  station_.assign(line_.size(), 0.0f);
  for (std::size_t i = 1; i < line_.size(); ++i) station_[i] = station_[i - 1] + glm::length(line_[i] - line_[i - 1]);
  length_ = station_.empty() ? 0.0f : station_.back() - kFinishRun;
  limitKmh_.clear();
  for (glm::vec2 p : line_) limitKmh_.push_back(static_cast<float>(net_->SpeedLimitAt(p)));

  // Stop lines: the end of every lane but the last, in order along the route.
  stops_.clear();
  float from = 0.0f;
  for (std::size_t i = 0; i + 1 < route.lanes.lanes.size(); ++i) {
    const Lane& lane = g.lanes()[static_cast<std::size_t>(route.lanes.lanes[i])];
    const Connection& c = g.connections()[static_cast<std::size_t>(route.lanes.connections[i])];
    Stop stop;
    stop.s = Along(lane.path.end(), from, from + lane.path.length() + 50.0f);
    stop.exitS = Along(c.path.end(), stop.s, stop.s + c.path.length() + 20.0f);
    const bool signal = lane.approach >= 0 &&
                        g.intersections()[static_cast<std::size_t>(c.node)].control == NodeControl::Signal;
    stop.approach = signal ? lane.approach : -1;
    stop.node = c.node;
    stop.turn = static_cast<int>(c.turn);
    stop.connection = route.lanes.connections[i];
    stop.lane = route.lanes.lanes[i];
    stops_.push_back(stop);
    from = stop.exitS;
  }
  signS_.clear();
  if (m.lvl)
    for (Transform* t : {&m.lvl->transform()})
      for (int i = 0; i < t->childCount(); ++i) {
        GameObject& c = t->GetChild(i)->gameObject();
        if (c.tag() == "speed30" || c.tag() == "speed50") signS_.push_back(Along(Flat(c.transform().position()), 0.0f, length_));
      }
  std::sort(signS_.begin(), signS_.end());
  s_ = Along(Flat(transform().position()), 0.0f, 60.0f);
  indicating_ = 0;
  traffic_.clear();
  waited_ = 0.0f;
  waitedAt_ = -1;
  if (const auto* drive = GetComponent<VehicleController>(); drive && drive->desc.wheels.size() >= 2) {
    float front = -1e9f, rear = 1e9f;
    for (const WheelDesc& w : drive->desc.wheels) {
      front = std::max(front, w.position.z);
      rear = std::min(rear, w.position.z);
    }
    wheelbase_ = front - rear;
    minRadius_ = wheelbase_ / std::tan(glm::radians(std::max(drive->desc.maxSteerAngle, 10.0f)));
  }
  engaged_ = true;
}

float CityAutopilot::Along(glm::vec2 p, float from, float to) const {
  float best = from, bestD = std::numeric_limits<float>::max();
  for (std::size_t i = 1; i < line_.size(); ++i) {
    if (station_[i] < from || station_[i - 1] > to) continue;
    const glm::vec2 a = line_[i - 1], ab = line_[i] - a;
    const float len = std::max(glm::length(ab), 1e-4f);
    const float t = std::clamp(glm::dot(p - a, ab) / (len * len), 0.0f, 1.0f);
    const float d = glm::length(p - (a + ab * t));
    if (d < bestD) {
      bestD = d;
      best = station_[i - 1] + t * len;
    }
  }
  return best;
}

glm::vec2 CityAutopilot::PointAt(float s) const {
  if (line_.empty()) return {};
  if (s <= 0.0f) return line_.front();
  const auto it = std::lower_bound(station_.begin(), station_.end(), s);
  if (it == station_.end()) return line_.back();
  const std::size_t i = static_cast<std::size_t>(it - station_.begin());
  if (i == 0) return line_.front();
  const float span = std::max(station_[i] - station_[i - 1], 1e-4f);
  return glm::mix(line_[i - 1], line_[i], (s - station_[i - 1]) / span);
}

// --- each step -------------------------------------------------------------------------------

bool CityAutopilot::CanDrive(const CityManger& m) const {
  if (!m.ControlPanel || !m.ControlPanel->activeInHierarchy()) return false;
  auto* drive = GetComponent<VehicleController>();
  auto* body = GetComponent<Rigidbody>();
  return drive && drive->isActiveAndEnabled() && body && !body->isKinematic();
}

void CityAutopilot::FixedUpdate() {
  CityManger* m = Running();
  if (!m || !CanDrive(*m)) {
    Input::SetScriptDrive({}, true);  // hands off while the car is frozen or the run is over
    return;
  }
  auto* route = m->lvl ? m->lvl->GetComponent<CityRoute>() : nullptr;
  if (!route || !route->lanes.found) return;
  if (!engaged_) Begin(*m, *route);
  auto* drive = GetComponent<VehicleController>();
  const glm::vec2 at = Flat(transform().position());
  glm::vec2 fwd = Flat(transform().forward());
  fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec2(0.0f, 1.0f);
  const float v = std::max(0.0f, drive->forwardSpeedKmh() / kKmh);
  s_ = Along(at, s_ - 4.0f, s_ + 25.0f);

  if (--senseCountdown_ <= 0) {
    SenseTraffic();
    senseCountdown_ = kSenseEvery;
  }

  // Steering: pure pursuit from the rear axle.
  const float wheelbase = wheelbase_;
  // Pursuit cuts a bend of radius R by about R - sqrt(R² - look²): in a tight turn the car
  // would reach the next lane still angled across it, its nose in the oncoming lane. The
  // look-ahead shrinks to about half the tightest radius just ahead.
  const float look = std::clamp(3.0f + 0.45f * v, 4.0f, 14.0f) + wheelbase * 0.5f;
  const float rearS = Along(at - fwd * (wheelbase * 0.5f), s_ - 6.0f, s_ + 6.0f);
  const glm::vec2 rearAxle = at - fwd * (wheelbase * 0.5f);
  const glm::vec2 target = PointAt(rearS + std::max(std::min(look, 0.5f * BendRadius(rearS, look)), 2.5f));
  const glm::vec2 to = target - rearAxle;
  const float alpha = std::atan2(glm::dot(to, RightOf(fwd)), glm::dot(to, fwd));
  const float delta = std::atan(2.0f * wheelbase * std::sin(alpha) / std::max(glm::length(to), 0.5f));
  const float lock = glm::radians(std::max(drive->steerLockAt(v * kKmh), 1.0f));

  // Speed: the traffic's car-following model towards the speed allowed here.
  const float v0 = std::max(AllowedSpeed(v), 0.5f);
  float gap = 1e9f, leader = 0.0f;
  Obstacle(*m, v, gap, leader);
  // The model eases off gently above the wanted speed; ahead of a bend or a sign the car must
  // actually be down to it, so the speed error brakes too.
  const float accel = std::min(Idm::Acceleration(settings.idm, v, v0, gap, leader, gap < 1e8f), kSpeedGain * (v0 - v));

  DriveInput in;
  in.steer = std::clamp(delta / lock, -1.0f, 1.0f);
  if (accel > 0.05f) in.throttle = std::clamp(0.15f + accel / 2.0f, 0.0f, 1.0f);
  else if (accel < -0.25f) in.brake = std::clamp(-accel / 6.0f, 0.0f, 1.0f);
  // Standing, the car's own brakes hold it; a light foot keeps a held brake pedal from
  // flipping the gearbox into reverse.
  if (v < 0.6f) in.brake = std::min(in.brake, 0.45f);
  if (Recover(*m, v, in)) {
    Input::SetScriptDrive(in, true);
    return;
  }
  if (m->isGear) {  // reverse selected somehow: back to drive before anything else
    Press(m->GearUPBtn.get());
    in = {};
  }
  Input::SetScriptDrive(in, true);
  Indicate(*m);
  if (TrafficSystem* system = TrafficSystem::Instance.get()) system->DeclarePlayerWay(WayNow(v));
}

// The radius of the line at point i, from the chords to the points two either side: they turn
// by `turn` between their middles, about half the span apart. Straight: a huge radius.
float CityAutopilot::RadiusAt(const std::vector<glm::vec2>& line, const std::vector<float>& station, std::size_t i) {
  if (i < 2 || i + 2 >= line.size()) return 1e9f;
  const glm::vec2 a = glm::normalize(line[i] - line[i - 2] + glm::vec2(1e-6f));
  const glm::vec2 b = glm::normalize(line[i + 2] - line[i] + glm::vec2(1e-6f));
  const float turn = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
  return turn > 0.02f ? 0.5f * (station[i + 2] - station[i - 2]) / turn : 1e9f;
}

// The tightest radius of the route's line over `ahead` metres from `from`.
float CityAutopilot::BendRadius(float from, float ahead) const {
  float tightest = 1e9f;
  const auto first = static_cast<std::size_t>(std::lower_bound(station_.begin(), station_.end(), from) - station_.begin());
  for (std::size_t i = first; i < line_.size() && station_[i] < from + ahead; ++i) tightest = std::min(tightest, RadiusAt(line_, station_, i));
  return tightest;
}

// --- speed -----------------------------------------------------------------------------------

// The most it may drive now so that it can still slow down, at the comfortable deceleration,
// to every lower speed the route asks for ahead: limits, bends, speed triggers, the finish.
float CityAutopilot::AllowedSpeed(float v) const {
  const Settings& k = settings;
  float allowed = 1e9f;
  auto need = [&](float ahead, float speed) {
    allowed = std::min(allowed, std::sqrt(speed * speed + 2.0f * k.idm.brake * std::max(ahead, 0.0f)));
  };
  const float horizon = 25.0f + v * v / (2.0f * k.idm.brake);
  const auto first = static_cast<std::size_t>(std::lower_bound(station_.begin(), station_.end(), s_) - station_.begin());
  for (std::size_t i = first; i < line_.size() && station_[i] < s_ + horizon; ++i) {
    const float ahead = station_[i] - s_;
    need(ahead, limitKmh_[i] * k.limitMargin / kKmh);
    // Near the car's own smallest circle it cannot correct a line it drifts off: slower.
    if (const float r = RadiusAt(line_, station_, i); r < 1e8f) need(ahead, std::sqrt(k.lateralAccel * std::max(r - k.turnRoom * minRadius_, 0.7f)));
  }
  for (float s : signS_)
    if (s > s_ - 3.0f && s < s_ + horizon) need(std::max(s - 2.0f - s_, 0.0f), k.signKmh / kKmh);
  need(length_ - 12.0f - s_, k.finishKmh / kKmh);
  if (s_ < creepUntil_) allowed = std::min(allowed, kCreepKmh / kKmh);
  return allowed;
}

// --- obstacles -------------------------------------------------------------------------------

// The traffic as the road traffic knows it (where each car is, which way and how fast), or,
// without it, whatever stands tagged as traffic.
void CityAutopilot::SenseTraffic() {
  traffic_.clear();
  if (TrafficSystem* system = TrafficSystem::Instance.get(); system && system->sim()) {
    for (const TrafficCar& c : system->sim()->cars()) traffic_.push_back({c.pos, c.dir * c.v, c.length * 0.5f, c.waitsForPlayer});
    return;
  }
  for (GameObject* car : GameObject::FindGameObjectsWithTag(Tags::Trafic))
    traffic_.push_back({Flat(car->transform().position()), glm::vec2(0.0f), 2.2f});
}

void CityAutopilot::Obstacle(const CityManger& /*m*/, float v, float& gap, float& leaderSpeed) {
  holding_ = "";
  leaderWaitsForUs_ = false;
  // Traffic on the way ahead.
  const float reach = 20.0f + v * 4.0f;
  for (const Seen& seen : traffic_) {
    if (glm::length(seen.pos - PointAt(s_)) > reach + 5.0f) continue;
    const float s = Along(seen.pos, s_, s_ + reach);
    if (s <= s_ + 0.5f) continue;
    if (glm::length(seen.pos - PointAt(s)) > kOwnLaneWidth) continue;
    const float g = s - s_ - kNose - seen.halfLength;
    if (g < gap) {
      gap = g;
      holding_ = "traffic";
      leaderWaitsForUs_ = seen.waitsForUs;
      const glm::vec2 dir = glm::normalize(PointAt(s + 1.0f) - PointAt(s) + glm::vec2(1e-6f));
      leaderSpeed = std::max(0.0f, glm::dot(seen.vel, dir));
    }
  }
  queued_ = gap;
  // The next junction: a light that says stop, or traffic in the way.
  const int next = NextStop();
  lightHeld_ = junctionHeld_ = false;
  if (next != waitedAt_) {
    waitedAt_ = next;
    waited_ = 0.0f;
  }
  if (next < 0) return;
  const Stop& stop = stops_[static_cast<std::size_t>(next)];
  const float toLine = stop.s - s_ - kNose;
  if (toLine > 60.0f + v * 3.0f) return;
  const glm::vec2 at = Flat(transform().position());
  const glm::vec2 fwd = glm::normalize(Flat(transform().forward()) + glm::vec2(1e-6f));
  if (stop.approach >= 0) {
    // How fast it will cross the box: no faster than now, nor than the turn there allows.
    const float bend = BendRadius(stop.s, stop.exitS - stop.s);
    const float through = std::min(v, std::sqrt(settings.lateralAccel * std::max(bend - settings.turnRoom * minRadius_, 0.7f)));
    lightHeld_ = HeldByLight(net_->Light(stop.approach), toLine, v, through);
  }
  if (!lightHeld_ && toLine < 12.0f + v * 1.5f) {
    junctionHeld_ = JunctionBusy(stop, at, fwd);
    // Waiting at the line for a gap that does not come: after a while the car asks for its
    // way as the traffic does, and the traffic coming up stops for it.
    if (junctionHeld_ && v < 0.5f && toLine < 8.0f && queued_ > toLine) waited_ += Time::fixedDeltaTime();
  }
  if ((lightHeld_ || junctionHeld_) && toLine - 0.5f < gap) {
    gap = std::max(toLine - 0.5f, 0.0f);
    leaderSpeed = 0.0f;
    holding_ = lightHeld_ ? "light" : "junction";
  }
}

int CityAutopilot::NextStop() const {
  for (std::size_t i = 0; i < stops_.size(); ++i)
    if (stops_[i].s >= s_ + kNose - 0.5f) return static_cast<int>(i);
  return -1;
}

// The way across a box the car holds, for the traffic: the one it is in until its tail is out,
// else the next one once it has set out for it (near the line with nothing holding it back) or
// has waited long enough at the line to ask for it.
int CityAutopilot::WayNow(float v) const {
  for (const Stop& stop : stops_) {
    if (s_ - kNose > stop.exitS) continue;
    if (stop.s < s_ + kNose - 0.5f) return stop.connection;
    const float toLine = stop.s - s_ - kNose;
    // Behind a car still short of the line, the way is not ours yet: holding it would keep
    // the cars it crosses waiting for a car that cannot go.
    if (lightHeld_ || queued_ < toLine) return -1;
    if (asking()) return stop.connection;
    return !junctionHeld_ && toLine < 12.0f + v * 1.5f ? stop.connection : -1;
  }
  return -1;
}

// --- junctions -------------------------------------------------------------------------------

// The road traffic's own state says whether the junction is clear (JunctionWatch); without it,
// any traffic car in the box or heading for it keeps the car at the line.
bool CityAutopilot::JunctionBusy(const Stop& stop, glm::vec2 at, glm::vec2 forward) const {
  const LaneGraph& g = net_->graph();
  TrafficSystem* system = TrafficSystem::Instance.get();
  if (system && system->sim()) {
    JunctionWatch watch(g, net_->clock());
    watch.lookSeconds = settings.junctionLookSeconds;
    watch.signalLookSeconds = settings.signalLookSeconds;
    return watch.Busy({stop.node, stop.connection, stop.lane, stop.approach >= 0}, *system->sim(), asking());
  }
  const Intersection& box = g.intersections()[static_cast<std::size_t>(stop.node)];
  const float edge = box.radius + 3.0f;
  for (const Seen& seen : traffic_) {
    const glm::vec2 rel = seen.pos - at;
    if (glm::dot(rel, forward) < 0.0f && glm::length(rel) < 30.0f) continue;  // behind us
    const glm::vec2 toCentre = box.centre - seen.pos;
    const float d = glm::length(toCentre);
    if (d < edge) return true;
    const float closing = glm::dot(seen.vel, toCentre / std::max(d, 1e-3f));
    if (closing > 0.8f && (d - edge) / closing < settings.junctionLookSeconds) return true;
  }
  return false;
}

// --- stalled ---------------------------------------------------------------------------------

bool CityAutopilot::ClearBehind() const {
  const glm::vec2 at = Flat(transform().position());
  const glm::vec2 back = -glm::normalize(Flat(transform().forward()) + glm::vec2(1e-6f));
  for (const Seen& seen : traffic_) {
    const glm::vec2 rel = seen.pos - at;
    if (glm::dot(rel, back) > 0.0f && glm::length(rel) < 12.0f) return false;
  }
  return true;
}

bool CityAutopilot::Recover(CityManger& m, float v, DriveInput& in) {
  const float dt = Time::fixedDeltaTime();
  if (backingFrom_ < 0.0f) {
    const bool pressing = in.throttle > 0.5f && *holding_ == '\0';
    // Standing behind a car that waits for this one is stalled too: neither would ever go.
    const bool deadlocked = leaderWaitsForUs_ && queued_ < 8.0f;
    stalled_ = (pressing || deadlocked) && v < 0.3f ? stalled_ + dt : 0.0f;
    if (stalled_ < (deadlocked ? kDeadlockSeconds : kStallSeconds) || !ClearBehind()) return false;
    stalled_ = 0.0f;
    backingFrom_ = s_;
    backingTime_ = 0.0f;
    if (!m.isGear) Press(m.GearUPBtn.get());  // into reverse
  }
  backingTime_ += dt;
  const float backed = glm::length(Flat(transform().position()) - PointAt(backingFrom_));
  if (backed < kBackOff && backingTime_ < 4.0f && ClearBehind()) {
    // Back with the wheel set to bring the nose round to the line ahead: caught on a kerb
    // with the nose turned too little, backing straight would only put the tail across the
    // lanes beside.
    const glm::vec2 at = Flat(transform().position());
    const glm::vec2 fwd = glm::normalize(Flat(transform().forward()) + glm::vec2(1e-6f));
    const glm::vec2 wanted = glm::normalize(PointAt(s_ + 8.0f) - at + glm::vec2(1e-6f));
    const auto* drive = GetComponent<VehicleController>();
    const float lock = glm::radians(std::max(drive ? drive->steerLockAt(0.0f) : 30.0f, 1.0f));
    in = {};
    in.throttle = m.isGear ? 0.4f : 0.0f;
    in.steer = BackingSteer(fwd, wanted, kBackOff, wheelbase_, lock);
    return true;
  }
  // Done: forward again, slowly for a while.
  backingFrom_ = -1.0f;
  creepUntil_ = s_ + 20.0f;
  if (m.isGear) Press(m.GearUPBtn.get());
  in = {};
  in.brake = 0.4f;
  return true;
}

bool CityAutopilot::HeldByLight(const SignalState& light, float toLine, float v, float through) {
  if (light.signal != Signal::Yellow) return light.signal == Signal::Red;
  // Standing or crawling at the line it can always stay; moving, only with room to stop.
  if (v < 2.0f || toLine > v * v / (2.0f * 4.0f) + 1.0f) return true;
  // A yellow it cannot stop for comfortably it drives through if its tail will be out of the
  // light's zone before red (slow into a turn it may not be); else it brakes hard.
  const bool clears = (toLine + kLightZone + 2.0f * kNose) / std::max(through, 1.5f) < light.remaining;
  return !clears && toLine > v * v / (2.0f * 7.0f) + 0.3f;
}

float CityAutopilot::BackingSteer(glm::vec2 forward, glm::vec2 wanted, float distance, float wheelbase, float lock) {
  // The turn still wanted, > 0 to the right; backing over `distance` on a circle of radius R
  // turns the car by distance / R the other way from the wheel.
  const float turn = std::atan2(forward.y * wanted.x - forward.x * wanted.y, glm::dot(forward, wanted));
  const float delta = std::atan(-turn * wheelbase / std::max(distance, 0.5f));
  return std::clamp(delta / std::max(lock, 1e-3f), -1.0f, 1.0f);
}

// --- indicators ------------------------------------------------------------------------------

void CityAutopilot::Indicate(CityManger& m) {
  const int wanted = [&] {
    for (const Stop& stop : stops_) {
      if (stop.exitS < s_) continue;
      if (stop.s - s_ > settings.indicateAhead) return 0;
      if (stop.turn == static_cast<int>(Turn::Left)) return -1;
      if (stop.turn == static_cast<int>(Turn::Right)) return 1;
      return 0;
    }
    return 0;
  }();
  const int showing = m.isIndecatorLeft ? -1 : m.isIndecatorRight ? 1 : 0;
  if (wanted == showing) return;
  // Pressing a side that is on switches it off; pressing the other side switches it over.
  if (wanted == 0) Press(showing < 0 ? m.leftBtn.get() : m.rightBtn.get());
  else Press(wanted < 0 ? m.leftBtn.get() : m.rightBtn.get());
}

}  // namespace parkade
