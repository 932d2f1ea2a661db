#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <cmath>

#include "levelgen/CarPark.h"
#include "levelgen/CarFootprint.h"
#include "levelgen/FreeSpace.h"
#include "levelgen/HybridPlanner.h"
#include "levelgen/LevelGeometry.h"
#include "levelgen/PathCheck.h"
#include "levelgen/Rng.h"

namespace parkade {

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr float kLiftHeight = 3.0f, kPlateTop = 0.06f;
constexpr float kLaneHalf = 3.5f;

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A wall along z from z0 to z1 at x.
ObstacleDesc WallAlongZ(float x, float z0, float z1, float y = 0.0f) {
  return CarPark::Thing("wall", {x, y, (z0 + z1) * 0.5f}, {std::fabs(z1 - z0), 1.2f, 0.3f}, 90.0f);
}
ObstacleDesc WallAlongX(float z, float x0, float x1, float y = 0.0f) {
  return CarPark::Thing("wall", {(x0 + x1) * 0.5f, y, z}, {std::fabs(x1 - x0), 1.2f, 0.3f});
}

PropDesc Prop(const char* kind, glm::vec3 pos) {
  PropDesc p;
  p.kind = kind;
  p.pos = pos;
  return p;
}

WaypointDesc Point(glm::vec2 p, bool reverse = false, bool ride = false) { return {p, reverse, ride}; }

// Everything about a level before its way through is planned.
struct Draft {
  LevelDesc desc;
  std::vector<WaypointDesc> prefix;  // the fixed way to where the planned part starts
  Pose2 planFrom;                    // the covering shape's rear axle there
  float floorY = 0.0f;
  glm::vec2 floorLo{0.0f}, floorHi{0.0f};
  CarParkLayout park;
};

// The covering shape's rear axle for a car standing on `pos` facing `yawDeg`.
Pose2 AxleOf(glm::vec3 pos, float yawDeg) {
  Pose2 p{{pos.x, pos.z}, yawDeg * kDeg};
  p.pos -= p.forward() * (CarFootprint::Envelope().wheelbase * 0.5f);
  return p;
}

// The first planned pose is a little ahead of where any car starts, straight on: the cars'
// rear axles stand apart by their sizes.
void StartStraight(Draft& d, Pose2 from, float ahead) {
  d.planFrom = {from.pos + from.forward() * ahead, from.yaw};
  d.prefix.push_back(Point(d.planFrom.pos));
}

struct Curve {
  CarParkDesc park;
  float width = 40.0f;
  float startYaw = 0.0f;
};

// ---- the four modes' curves ----

Curve StarterCurve(float t, int number, Rng& rng) {
  Curve c;
  c.park.clearance = Lerp(1.1f, 0.55f, t) + rng.Uniform(-0.04f, 0.04f);
  c.park.rows = 1 + (t > 0.25f) + (t > 0.6f);
  c.park.aisle = Lerp(11.0f, 9.0f, t);
  c.park.reverseIn = t > 0.8f && (number % 2 == 0 || number == 50);
  c.park.targetRow = rng.Int(0, c.park.rows - 1);
  c.park.fill = Lerp(0.35f, 0.9f, t);
  c.park.cones = static_cast<int>(Lerp(0.0f, 6.0f, t));
  c.park.bayLength = 7.6f;
  c.width = Lerp(34.0f, 44.0f, t);
  return c;
}

Curve ProCurve(float t, int number, Rng& rng) {
  Curve c;
  c.park.clearance = Lerp(0.75f, 0.4f, t) + rng.Uniform(0.0f, 0.04f);
  c.park.tightNeighbours = t > 0.3f;
  c.park.rows = 2 + (t > 0.3f) + (t > 0.65f);
  c.park.aisle = Lerp(9.5f, 8.0f, t);
  c.park.reverseIn = number % 3 != 1;
  c.park.targetRow = rng.Int(0, c.park.rows - 1);
  if (t > 0.5f) c.park.targetRow = std::min(c.park.rows - 1, rng.Int(0, 1));  // far from the way in
  c.park.fill = Lerp(0.85f, 1.0f, t);
  c.park.cones = static_cast<int>(Lerp(2.0f, 8.0f, t));
  c.park.pillars = t > 0.4f;
  c.width = Lerp(42.0f, 50.0f, t);
  // Every fifth draw the place is a kerbside slot to back into beside the far wall.
  c.park.kerbside = number % 5 == 0;
  if (t > 0.5f) c.startYaw = rng.Chance(0.5f) ? 90.0f : -90.0f;
  if (t > 0.8f && number % 2 == 0) c.startYaw = 180.0f;
  return c;
}

Curve ModernCurve(float t, int number, Rng& rng) {
  Curve c;
  c.park.clearance = Lerp(1.0f, 0.5f, t) + rng.Uniform(-0.03f, 0.03f);
  c.park.rows = 1 + (t > 0.5f);
  c.park.aisle = Lerp(10.0f, 8.5f, t);
  c.park.reverseIn = t > 0.5f && number % 2 == 0;
  c.park.targetRow = rng.Int(0, c.park.rows - 1);
  c.park.fill = Lerp(0.5f, 0.95f, t);
  c.park.pillars = t > 0.3f;
  c.park.cones = static_cast<int>(Lerp(0.0f, 4.0f, t));
  c.width = Lerp(36.0f, 44.0f, t);
  return c;
}

Curve ArcadeCurve(float t, int number, Rng& rng) {
  Curve c;
  c.park.clearance = Lerp(1.0f, 0.55f, t) + rng.Uniform(-0.03f, 0.03f);
  c.park.rows = 1 + (t > 0.4f);
  c.park.aisle = Lerp(10.0f, 8.5f, t);
  c.park.reverseIn = t > 0.6f && number % 2 == 1;
  c.park.targetRow = rng.Int(0, c.park.rows - 1);
  c.park.fill = Lerp(0.5f, 0.9f, t);
  c.park.cones = static_cast<int>(Lerp(0.0f, 4.0f, t));
  c.width = Lerp(36.0f, 44.0f, t);
  return c;
}

// ---- the ways in ----

// The car park fills the top of the pad; the car comes in from the open area below it.
void PlaceCarPark(Draft& d, CarParkDesc park, float width, float belowDepth, float floorY, Rng& rng) {
  const float rowsDepth = static_cast<float>(park.rows) * park.bayLength +
                          static_cast<float>((park.rows + 1) / 2) * park.aisle;
  const float depth = rowsDepth + belowDepth + 2.0f * LevelGeometry::kEdge + 1.0f;
  d.desc.size = {width, depth};
  park.lo = {-width * 0.5f + LevelGeometry::kEdge + 0.5f, -depth * 0.5f + LevelGeometry::kEdge};
  park.hi = {width * 0.5f - LevelGeometry::kEdge - 0.5f, depth * 0.5f - LevelGeometry::kEdge - 0.5f};
  park.y = floorY;
  d.park = CarPark::Build(park, rng);
  d.desc.finish = d.park.finish;
  d.desc.obstacles.insert(d.desc.obstacles.end(), d.park.obstacles.begin(), d.park.obstacles.end());
  d.floorY = floorY;
  d.floorLo = -d.desc.size * 0.5f + glm::vec2(LevelGeometry::kEdge);
  d.floorHi = d.desc.size * 0.5f - glm::vec2(LevelGeometry::kEdge);
}

// Open ground below the car park: the car starts there.
void OpenStart(Draft& d, const Curve& c, Rng& rng) {
  PlaceCarPark(d, c.park, c.width, 17.0f, 0.0f, rng);
  const float z = d.park.openBelow - 9.5f;
  const float x = rng.Uniform(-c.width * 0.5f + 8.0f, c.width * 0.5f - 8.0f);
  d.desc.car = {{x, 0.0f, z}, c.startYaw};
  const Pose2 axle = AxleOf(d.desc.car.pos, c.startYaw);
  StartStraight(d, axle, c.startYaw == 0.0f ? 1.5f : 0.0f);
  if (c.startYaw != 0.0f) d.prefix.clear(), d.planFrom = axle;
}

// A walled lane up the middle with props across it, opening into the car park.
void PropLane(Draft& d, const Curve& c, int props, Rng& rng) {
  const float laneLength = 14.0f + 12.0f * static_cast<float>(props);
  // Room to turn between the lane's end and the first row.
  PlaceCarPark(d, c.park, c.width, laneLength + 13.0f, 0.0f, rng);
  const float top = d.park.openBelow - 11.0f, bottom = top - laneLength;
  d.desc.car = {{0.0f, 0.0f, bottom + 3.0f}, 0.0f};
  std::vector<std::pair<float, float>> gaps[2];  // openings in the left (0) and right (1) walls
  static const char* kinds[] = {"jump", "gate", "boomBarrier", "spikes", "carTrigger"};
  int last = -1;
  for (int i = 0; i < props; ++i) {
    int k = rng.Int(0, 4);
    if (k == last) k = (k + 1) % 5;
    last = k;
    const float z = bottom + 18.0f + 12.0f * static_cast<float>(i);
    PropDesc p = Prop(kinds[k], {0.0f, 0.0f, z});
    const std::string kind = kinds[k];
    if (kind == "jump" || kind == "gate" || kind == "boomBarrier") {
      p.width = 2.0f * kLaneHalf - 0.4f;
      p.zone = {{0.0f, 0.0f, kind == "jump" ? -5.0f : -7.0f}, {2.0f * kLaneHalf - 0.4f, 2.0f, 3.0f}};
    } else if (kind == "spikes") {
      const float side = rng.Chance(0.5f) ? 1.0f : -1.0f;
      p.pos.x = side * 1.75f;
      p.size = {3.2f, 0.35f, 1.4f};
      p.zone = {{-side * 1.75f, 0.0f, -6.5f}, {2.0f * kLaneHalf - 0.4f, 2.0f, 3.0f}};
    } else {  // a parked car that pulls out of the lane through an opening as the car comes
      const float side = rng.Chance(0.5f) ? 1.0f : -1.0f;
      p.move = {side * 7.5f, 0.0f, 1.5f};
      p.time = 2.5f;
      p.color = CarPark::ParkedColour(rng);
      p.zone = {{0.0f, 0.0f, -9.0f}, {2.0f * kLaneHalf - 0.4f, 2.0f, 3.0f}};
      gaps[side > 0 ? 1 : 0].push_back({z - 3.5f, z + 4.5f});
    }
    d.desc.props.push_back(p);
    // Past the first prop a blue mark keeps the car's place for a reset.
    if (i == 0 && props > 1) {
      PropDesc mark = Prop("reset", {0.0f, 0.0f, z + 6.0f});
      mark.zone = {{0.0f, 0.0f, 0.0f}, {2.0f * kLaneHalf - 0.4f, 2.0f, 2.5f}};
      d.desc.props.push_back(mark);
    }
  }
  for (int s = 0; s < 2; ++s) {
    const float x = s ? kLaneHalf : -kLaneHalf;
    float from = bottom;
    for (const auto& [g0, g1] : gaps[s]) {
      d.desc.obstacles.push_back(WallAlongZ(x, from, g0));
      from = g1;
    }
    d.desc.obstacles.push_back(WallAlongZ(x, from, top));
  }
  d.desc.obstacles.push_back(WallAlongX(bottom - 0.2f, -kLaneHalf, kLaneHalf));
  StartStraight(d, AxleOf(d.desc.car.pos, 0.0f), 2.5f);
}

// The car rides a slide sideways from the left lane into the right one (or the other way).
// Returns the rear axle of the covering shape after the ride; `z0` is where the lane starts.
Pose2 SlideSection(Draft& d, float xa, float dx, float z0, float zSlide) {
  const float xb = xa + dx, mid = xa + dx * 0.5f, side = dx > 0 ? -1.0f : 1.0f;
  PropDesc slide = Prop("slide", {xa, 0.0f, zSlide});
  slide.move = {dx, 0.0f, 0.0f};
  slide.time = 3.0f;
  d.desc.props.push_back(slide);
  // The lane's outer wall, the wall between the lanes (open where the slide crosses) and a wall
  // across the first lane beyond the slide.
  d.desc.obstacles.push_back(WallAlongZ(xa + side * kLaneHalf * 1.2f, z0, zSlide + 4.4f));
  d.desc.obstacles.push_back(WallAlongZ(mid, z0, zSlide - 4.0f));
  d.desc.obstacles.push_back(WallAlongX(zSlide + 4.4f, xa + side * kLaneHalf * 1.2f, mid));
  d.desc.obstacles.push_back(WallAlongZ(mid, zSlide + 4.4f, zSlide + 10.0f));
  d.desc.obstacles.push_back(WallAlongX(z0 - 0.2f, xa + side * kLaneHalf * 1.2f, mid));
  d.prefix.push_back(Point({xa, zSlide + 2.5f}, false, true));
  const CarFootprint env = CarFootprint::Envelope();
  return {{xb, zSlide + 3.3f - 0.3f - env.front()}, 0.0f};
}

// A lift at the end of a lane takes the car up to a walled deck with the car park on it.
void LiftToDeck(Draft& d, const Curve& c, float xl, float zLift, float padDepth, Rng& rng) {
  const float h = kLiftHeight, top = h + kPlateTop;
  PropDesc lift = Prop("lift", {xl, 0.0f, zLift});
  lift.height = h;
  lift.time = 3.0f;
  d.desc.props.push_back(lift);
  d.prefix.push_back(Point({xl, zLift + 2.5f}, false, true));
  // The deck: from the lift's far end to the top of the pad, the pad's width less its edge.
  const float x0 = -c.width * 0.5f + LevelGeometry::kEdge + 0.5f, x1 = c.width * 0.5f - LevelGeometry::kEdge - 0.5f;
  const float z0 = zLift + 3.25f, z1 = padDepth * 0.5f - LevelGeometry::kEdge - 0.5f;
  d.desc.obstacles.push_back(CarPark::Thing("deck", {(x0 + x1) * 0.5f, 0.0f, (z0 + z1) * 0.5f}, {x1 - x0, top, z1 - z0}));
  // Walls round the deck, open where the lift arrives.
  d.desc.obstacles.push_back(WallAlongZ(x0 + 0.15f, z0, z1, top));
  // The far side has an opening near the top, closed by a strip that stops a car dead.
  d.desc.obstacles.push_back(WallAlongZ(x1 - 0.15f, z0, z1 - 6.0f, top));
  d.desc.obstacles.push_back(WallAlongZ(x1 - 0.15f, z1 - 2.0f, z1, top));
  PropDesc stop = Prop("stop", {x1 - 0.7f, top, z1 - 4.0f});
  stop.yaw = 90.0f;
  stop.zone = {{0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 1.2f}};
  d.desc.props.push_back(stop);
  d.desc.obstacles.push_back(WallAlongX(z0 + 0.15f, x0, xl - 2.3f, top));
  d.desc.obstacles.push_back(WallAlongX(z0 + 0.15f, xl + 2.3f, x1, top));
  CarParkDesc park = c.park;
  park.lo = {x0 + 0.5f, z0 + 0.5f};
  park.hi = {x1 - 0.5f, z1 - 0.6f};
  park.y = top;
  const std::size_t before = d.desc.obstacles.size();
  d.park = CarPark::Build(park, rng);
  d.desc.finish = d.park.finish;
  d.desc.obstacles.insert(d.desc.obstacles.end(), d.park.obstacles.begin(), d.park.obstacles.end());
  (void)before;
  d.floorY = top;
  d.floorLo = {x0, z0};
  d.floorHi = {x1, z1};
  const CarFootprint env = CarFootprint::Envelope();
  // Off the plate and clear of the deck's edge, straight on.
  d.planFrom = {{xl, z0 + env.rear() + 1.2f}, 0.0f};
  d.prefix.push_back(Point(d.planFrom.pos));
}

float DeckDepth(const CarParkDesc& p) {
  return static_cast<float>(p.rows) * p.bayLength + static_cast<float>((p.rows + 1) / 2) * p.aisle + 14.0f;
}

void ModernWay(Draft& d, Curve c, float t, Rng& rng) {
  const float dx = rng.Chance(0.5f) ? 8.0f : -8.0f;
  if (t < 0.35f) {  // a slide, then the car park on the ground
    const float laneLength = 24.0f;
    PlaceCarPark(d, c.park, c.width, laneLength + 4.0f, 0.0f, rng);
    const float top = d.park.openBelow - 2.0f, z0 = top - laneLength;
    const float xa = -dx * 0.5f;
    d.desc.car = {{xa, 0.0f, z0 + 3.0f}, 0.0f};
    StartStraight(d, AxleOf(d.desc.car.pos, 0.0f), 2.5f);
    const Pose2 after = SlideSection(d, xa, dx, z0, z0 + 14.0f);
    StartStraight(d, after, 4.0f);
    return;
  }
  // A lift (after a slide on the later levels) to a deck.
  const bool slideFirst = t >= 0.7f;
  const float approach = slideFirst ? 30.0f : 18.0f;
  const float padDepth = approach + DeckDepth(c.park) + 2.0f * LevelGeometry::kEdge + 4.0f;
  d.desc.size = {c.width, padDepth};
  const float z0 = -padDepth * 0.5f + LevelGeometry::kEdge + 1.0f;
  float xl = 0.0f;
  if (slideFirst) {
    const float xa = -dx * 0.5f;
    xl = xa + dx;
    d.desc.car = {{xa, 0.0f, z0 + 3.0f}, 0.0f};
    StartStraight(d, AxleOf(d.desc.car.pos, 0.0f), 2.5f);
    const Pose2 after = SlideSection(d, xa, dx, z0, z0 + 13.0f);
    d.prefix.push_back(Point(after.pos + after.forward() * 4.0f));
  } else {
    d.desc.car = {{0.0f, 0.0f, z0 + 3.0f}, 0.0f};
    StartStraight(d, AxleOf(d.desc.car.pos, 0.0f), 2.5f);
  }
  const float zLift = z0 + approach - 3.3f;
  // Cones line the run up to the lift.
  for (float z = zLift - 12.0f; z < zLift - 4.0f; z += 3.0f)
    for (float s : {-1.0f, 1.0f}) d.desc.obstacles.push_back(CarPark::Thing("cone", {xl + s * 3.2f, 0.0f, z}, glm::vec3(0.0f)));
  d.desc.obstacles.push_back(CarPark::Thing("wall", {xl, 0.0f, z0 - 0.4f}, {8.0f, 1.2f, 0.3f}));
  LiftToDeck(d, c, xl, zLift, padDepth, rng);
}

std::string TitleOf(int mode, int number, Rng& rng) {
  static const char* places[] = {"Market", "Station", "Harbour", "Hospital", "Library", "Stadium",  "Airport",
                                 "Office", "Cinema",  "Garden",  "Museum",   "Theatre", "Hotel",    "Campus",
                                 "Depot",  "Arcade",  "Bakery",  "Riverside", "Old Town", "Tower"};
  static const char* kinds[4][4] = {{"yard", "lot", "corner", "square"},
                                    {"back row", "tight spot", "long way", "full house"},
                                    {"deck", "upper level", "rooftop", "sky park"},
                                    {"run", "rush", "gauntlet", "dash"}};
  std::string t = places[rng.Int(0, 19)];
  t += std::string(" ") + kinds[mode][rng.Int(0, 3)];
  (void)number;
  return t;
}

// ---- planning ----

std::vector<WaypointDesc> Waypoints(const std::vector<HybridPlanner::Sample>& samples) {
  std::vector<WaypointDesc> out;
  float since = 0.0f;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool last = i + 1 == samples.size();
    const bool cusp = !last && samples[i + 1].reverse != samples[i].reverse;
    since += 0.25f;
    if (since >= 0.99f || cusp || last) {
      out.push_back(Point(samples[i].pose.pos, samples[i].reverse));
      since = 0.0f;
    }
  }
  return out;
}

}  // namespace

const char* LevelGenerator::ModeName(int mode) {
  static const char* names[] = {"starter", "pro", "modern", "arcade"};
  return names[std::clamp(mode, 0, 3)];
}

std::optional<LevelGenerator::Made> LevelGenerator::Make(int mode, int number, std::uint64_t seed, std::string* why,
                                                         const Proof& prove) {
  const float t = static_cast<float>(number - 1) / static_cast<float>(kLevels - 1);
  std::string last;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    Rng rng(seed * 1000003ull + static_cast<std::uint64_t>(mode) * 7919ull + static_cast<std::uint64_t>(number) * 104729ull +
            static_cast<std::uint64_t>(attempt));
    Draft d;
    d.desc.mode = ModeName(mode);
    d.desc.number = number;
    d.desc.title = TitleOf(mode, number, rng);
    // Each failed draw eases the next a little: wider aisles (the place stays as tight).
    const float ease = 0.25f * static_cast<float>(attempt);
    Curve c;
    switch (mode) {
      case 0: c = StarterCurve(t, number, rng); break;
      case 1: c = ProCurve(t, number, rng); break;
      case 2: c = ModernCurve(t, number, rng); break;
      default: c = ArcadeCurve(t, number, rng); break;
    }
    c.park.aisle += ease;
    if (mode == 2) ModernWay(d, c, t, rng);
    else if (mode == 3) PropLane(d, c, 1 + static_cast<int>(t * 3.99f), rng);
    else OpenStart(d, c, rng);

    const FreeSpace space(d.floorLo, d.floorHi, LevelGeometry::SolidsOn(d.desc, d.floorY));
    HybridPlanner planner(space, CarFootprint::Envelope());
    const auto plan = planner.Plan(d.planFrom, d.park.approach, d.park.reverse);
    if (!plan) {
      last = "no way to the place found";
      continue;
    }
    d.desc.solution = d.prefix;
    for (const WaypointDesc& w : Waypoints(plan->samples)) d.desc.solution.push_back(w);
    d.desc.solution.push_back(Point(d.park.end, d.park.reverse));
    PathCheck::Measures m;
    d.desc.file = std::string(ModeName(mode)) + "/" + std::to_string(number);
    if (!PathCheck::AllCars(d.desc, &m, &last)) {
      continue;
    }
    d.desc.par = m.par;
    d.desc.measures = {m.clearance, m.length, m.directionChanges, m.props, m.score, true};
    if (prove && !prove(d.desc, &last)) continue;
    d.desc.file.clear();
    return Made{d.desc, attempt + 1, plan->expansions};
  }
  if (why) *why = last;
  return std::nullopt;
}

std::vector<std::vector<LevelDesc>> LevelGenerator::MakeAll(std::uint64_t seed, int threads, const Proof& prove,
                                                             const Report& report) {
  const int total = kModes * kLevels;
  std::vector<std::optional<Made>> made(static_cast<std::size_t>(total));
  std::atomic<int> next{0};
  std::mutex heard;
  auto work = [&] {
    for (int j; (j = next++) < total;) {
      const int m = j / kLevels, n = j % kLevels + 1;
      std::string why;
      const auto t0 = std::chrono::steady_clock::now();
      auto level = Make(m, n, seed, &why, prove);
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
      if (report) {
        std::lock_guard<std::mutex> lock(heard);
        report(m, n, level, ms, why);
      }
      made[static_cast<std::size_t>(j)] = std::move(level);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < (prove ? 1 : std::max(1, threads)); ++i) pool.emplace_back(work);
  for (auto& t : pool) t.join();

  std::vector<std::vector<LevelDesc>> modes(kModes);
  for (int m = 0; m < kModes; ++m) {
    for (int n = 0; n < kLevels; ++n)
      if (auto& l = made[static_cast<std::size_t>(m * kLevels + n)]) modes[static_cast<std::size_t>(m)].push_back(l->level);
    auto& v = modes[static_cast<std::size_t>(m)];
    std::stable_sort(v.begin(), v.end(), [](const LevelDesc& a, const LevelDesc& b) { return a.measures.score < b.measures.score; });
    for (std::size_t i = 0; i < v.size(); ++i) v[i].number = static_cast<int>(i) + 1;
  }
  return modes;
}

}  // namespace parkade
