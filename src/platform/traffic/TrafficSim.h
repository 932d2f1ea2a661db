#pragma once
// TrafficSim: the city's AI cars as numbers — where each car is along the lane graph, how fast
// it goes, which way it turns — stepped at the physics rate. TrafficSystem gives the cars
// bodies and looks; the simulation alone runs the headless soak.
//
// Each step, in this order:
//   1 claims     a car near its stop line asks for the connection it will take: the light
//                lets it (green; yellow only when it cannot stop comfortably and will be over
//                the line before red), no conflicting connection is in use, its exit lane has
//                room for it (no car enters a box it cannot leave), and at a give-way line (or
//                turning left at a light) no car with priority is due within the gap time.
//                A claim is held until the car's tail has left the box; a claimed car that can
//                still stop when its light turns, or is held up short of its line by the one
//                ahead, gives the claim back. The player's
//                car holds the way it is crossing (or has set out to cross) the same way: no
//                car claims a way that crosses or merges with it.
//   2 following  IDM towards the nearest thing ahead on its path: a car (those on its own
//                lanes and connections, and those just entering a sibling connection), the
//                player's car, or its stop line while it holds no claim. Curves ahead slow it.
//   3 moving     along its lane and into the next; a step never carries a car past the thing
//                ahead of it, so no car drives through a car or an unclaimed stop line.
//   4 turns      on entering a lane a car picks the connection it will take at the end of it
//                from the seeded random source (straight on twice as often as each turn).
//   5 population cars too far from the player (out of sight) go; a car stopped 20 s behind
//                something that is not a light (the player, a jam) goes once out of sight;
//                new cars appear out of sight, clear of every car and the player, until the
//                target count is reached.
// Same seed, same map, same player moves: the same traffic.
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "platform/traffic/Idm.h"
#include "platform/traffic/LaneGraph.h"
#include "platform/traffic/SignalClock.h"

namespace parkade {

struct TrafficLook {
  float length = 4.3f;
  float width = 1.8f;
  float weight = 1.0f;  // how often it appears, relative to the others
};

struct TrafficCar {
  int id = 0;
  int look = 0;
  float length = 4.3f, width = 1.8f;
  float factor = 1.0f;  // share of the limit it likes to drive at

  bool onConnection = false;
  int edge = 0;      // lane, or connection when onConnection
  float s = 0.0f;    // of its centre along the edge
  float v = 0.0f;    // m/s
  float a = 0.0f;    // m/s² this step
  int next = -1;     // on a lane: the connection it takes at the end of it
  bool claimed = false;  // it holds `next` (on a lane) or its connection (on one)
  int tail = -1;     // the connection just left, held until its tail is clear of the box

  float stuck = 0.0f;    // seconds stopped behind something that is not a light
  bool blocked = false;  // stopped this step by something that is not a light
  bool waitsForPlayer = false;  // stopped this step by the player's car on its path
  float rolled = 0.0f;   // metres driven, for the wheels
  glm::vec2 pos{0.0f}, dir{0.0f, 1.0f};
  float steer = 0.0f;    // turn rate of its path, radians per metre (> 0 right)
  bool braking = false;
  Turn indicator = Turn::Straight;  // Left or Right while it signals a turn
};

struct TrafficPlayer {
  bool present = false;
  glm::vec2 pos{0.0f}, dir{0.0f, 1.0f};
  float speed = 0.0f;
  float length = 4.4f, width = 1.9f;
  glm::vec2 view{0.0f, 1.0f};  // where the player looks (the camera's ground direction)
  int way = -1;  // the connection it is crossing a box on, or has set out to cross; -1 none
};

struct TrafficStats {
  int spawned = 0;
  int removed = 0;       // out of range
  int respawnedStuck = 0;
  int redLinePasses = 0; // fronts over a stop line on red (never, if all is well)
};

class TrafficSim {
 public:
  static constexpr float kStuckSeconds = 20.0f;
  static constexpr float kGapTime = 4.5f;  // s a car that gives way wants before priority traffic

  TrafficSim(const LaneGraph& graph, const SignalClock& clock, std::uint32_t seed);

  int target = 40;
  bool populate = true;  // off: no car comes or goes by itself (fixtures)
  float radius = 260.0f;    // cars are kept within this distance of the player
  float spawnMin = 90.0f;   // and appear no nearer than this
  IdmParams idm;
  std::vector<TrafficLook> looks{TrafficLook{}};

  void SetPlayer(const TrafficPlayer& p) { player_ = p; }
  void Step(float dt);
  void Clear();
  void Reseed(std::uint32_t seed) { rng_.seed(seed); }

  const std::vector<TrafficCar>& cars() const { return cars_; }
  const TrafficStats& stats() const { return stats_; }
  const LanePath& PathOf(const TrafficCar& c) const;
  // Puts a car on a lane at `s` (tests and fixtures), taking connection `next` at its end
  // (-1: a random one); false when it would not fit there or `next` does not leave the lane.
  bool Place(int lane, float s, float v, int look = 0, int next = -1);

 private:
  struct Ahead {
    float gap = 1e9f;
    float v = 0.0f;
    enum class Kind { None, Car, Player, Light, Wait } kind = Kind::None;
    const TrafficCar* car = nullptr;
  };

  void UpdateClaims();
  bool MayEnter(const TrafficCar& c) const;
  bool LightLets(const TrafficCar& c, bool holding) const;
  bool RoomBeyond(const TrafficCar& c) const;
  bool MustYield(const TrafficCar& c) const;
  bool PlayerHolds(int connection) const;
  bool PlayerOnPath(const LanePath& p, const LanePath::Projection& pr, float width) const;
  int Rank(int connection) const;
  Ahead FindAhead(const TrafficCar& c) const;
  float WantedSpeed(const TrafficCar& c) const;
  void Move(TrafficCar& c, float ds);
  void EnterLane(TrafficCar& c, int lane, float s);
  void Claim(TrafficCar& c);
  void Release(int connection);
  glm::vec2 PointAlong(const TrafficCar& c, float delta) const;
  void UpdatePose(TrafficCar& c) const;
  void Populate();
  bool Spawn();
  bool Fits(int lane, float s, float length) const;
  bool OutOfSight(glm::vec2 p) const;
  float FrontToLine(const TrafficCar& c) const;

  const LaneGraph& graph_;
  const SignalClock& clock_;
  std::mt19937 rng_;
  std::vector<TrafficCar> cars_;
  std::vector<int> claims_;  // per connection: cars holding it
  TrafficPlayer player_;
  TrafficStats stats_;
  int nextId_ = 1;
};

}  // namespace parkade
