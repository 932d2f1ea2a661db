#pragma once
// CityAutopilot: drives the running city level's route through the real controls — the script
// drive for the pedals and the wheel, the HUD's indicator buttons before each turn — and
// presses nothing else: the engine and the belt are the player's (it waits while the car
// cannot move). It drives as a careful driver would:
//
//   steering     pure pursuit on the route's line, the look-ahead growing with speed and
//                shrinking in tight bends (so it does not cut them)
//   speed        the lane's limit less a margin, slower where the line bends (the more so the
//                nearer the bend comes to the car's own smallest turn), at most 25 km/h
//                over every speed trigger of the level, slow to the finish
//   lights       a red or yellow light ahead is a standing car at its stop line (a yellow one
//                it can no longer stop for it drives through, when it will be clear of the
//                light's zone before red at the speed it crosses the box)
//   junctions    it does not enter a junction while a traffic car is in it or will reach it
//                within a few seconds; the traffic sees the way it takes across as held. A
//                car kept at the line by a stream that leaves no gap asks for its way after
//                a while: the traffic that can still stop then stops for it. Traffic that
//                waits for it is not waited for.
//   traffic      the traffic car ahead on its way is a leader it follows with the traffic's
//                own car-following model (IDM); standing obstacles are leaders at speed 0
//   indicators   on about 45 m before a turn, off once the turn is done
//   stalled      pressing on without moving (a kerb caught on a tight turn), or standing
//                behind a traffic car that itself waits for this car: it backs off three
//                metres, the wheel set to bring the nose round to its line, when nothing is
//                close behind, then creeps on
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/device/Input.h"
#include "platform/scene/Behaviour.h"
#include "platform/traffic/Idm.h"
#include "platform/traffic/SignalClock.h"

namespace parkade {

class CityManger;
class CityNetwork;
class CityRoute;
class GameObject;

class CityAutopilot : public Behaviour {
  PARKADE_COMPONENT(CityAutopilot)
 public:
  // The traffic's car-following model, and the driver's margins.
  struct Settings {
    IdmParams idm{.accel = 1.6f, .brake = 2.2f, .headway = 1.4f, .minGap = 3.5f, .maxBrake = 8.0f};
    float limitMargin = 0.88f;    // share of the lane's limit it drives at
    float signKmh = 25.0f;        // over a speed trigger
    float finishKmh = 9.0f;
    float lateralAccel = 1.4f;    // m/s² in bends
    float turnRoom = 0.8f;        // of its own smallest turning radius a bend's radius leaves no room
    float junctionLookSeconds = 4.5f;
    float signalLookSeconds = 3.2f;
    float indicateAhead = 45.0f;  // m
    float patience = 6.0f;        // s standing at a busy junction's line before it asks
  };
  Settings settings;

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  bool engaged() const { return engaged_; }
  float progress() const { return s_; }      // metres along the route
  float routeLength() const { return length_; }
  // What holds the car back now: "", "light", "junction", "traffic".
  const char* holding() const { return holding_; }

  // Turns the autopilot of the running city level's car on or off; false (with a reason)
  // when there is no such car or level.
  static bool Switch(bool on, std::string* why);

  // The wheel (-1 left to 1 right) that, backing `distance` metres, turns the car from facing
  // `forward` to facing `wanted`. Backing with the wheel to the right turns the nose left and
  // swings the tail to the right.
  static float BackingSteer(glm::vec2 forward, glm::vec2 wanted, float distance, float wheelbase, float lock);
  // Whether a light keeps the car, its nose `toLine` metres short of the line at `v` m/s
  // (`through`: its speed across the box), at the line: red does, yellow does while it can
  // still stop or could not be through in time.
  static bool HeldByLight(const SignalState& light, float toLine, float v, float through);
  // The radius (m) of a line at its point i (`station`: arc length at each point); a huge one
  // where it runs straight or i has no two points either side.
  static float RadiusAt(const std::vector<glm::vec2>& line, const std::vector<float>& station, std::size_t i);

 private:
  struct Stop {
    float s;        // the stop line, metres along the route
    int approach;   // -1: no light
    int node;       // the junction behind it
    int turn;       // the turn taken there (Turn as int)
    int connection; // the way across it
    int lane;       // the lane that leads to it
    float exitS;    // where the way across the junction ends
  };

  bool CanDrive(const CityManger& m) const;
  void Begin(const CityManger& m, const CityRoute& route);
  float Along(glm::vec2 p, float from, float to) const;  // nearest arc length in [from, to]
  glm::vec2 PointAt(float s) const;
  float AllowedSpeed(float v) const;                     // m/s, from the limits ahead
  float BendRadius(float from, float ahead) const;       // m, the tightest along the line
  // The nearest standing or moving obstacle ahead: gap (m) and its speed (m/s).
  void Obstacle(const CityManger& m, float v, float& gap, float& leaderSpeed);
  bool JunctionBusy(const Stop& stop, glm::vec2 at, glm::vec2 forward) const;
  int NextStop() const;       // the first stop line the nose is not yet at; -1 past the last
  int WayNow(float v) const;  // the connection the traffic should see it holding; -1 none
  bool asking() const { return waited_ >= settings.patience; }
  void Indicate(CityManger& m);
  // Backs off when stalled; true while it is in charge of the pedals.
  bool Recover(CityManger& m, float v, DriveInput& in);
  bool ClearBehind() const;
  void SenseTraffic();

  std::shared_ptr<CityNetwork> net_;
  std::vector<glm::vec2> line_;
  std::vector<float> station_;   // arc length at each point of line_
  std::vector<float> limitKmh_;  // the lane limit at each point
  std::vector<float> signS_;     // speed triggers along the route
  std::vector<Stop> stops_;
  float length_ = 0.0f;
  float s_ = 0.0f;
  bool engaged_ = false;
  struct Seen {
    glm::vec2 pos{0.0f};
    glm::vec2 vel{0.0f};
    float halfLength = 2.2f;
    bool waitsForUs = false;  // it stands because this car is in its path
  };
  std::vector<Seen> traffic_;
  int senseCountdown_ = 0;
  const char* holding_ = "";
  bool lightHeld_ = false, junctionHeld_ = false;  // what the next stop says
  float waited_ = 0.0f;  // seconds standing at the next stop's line for a busy junction
  int waitedAt_ = -1;    // that stop
  float queued_ = 1e9f;  // m to the traffic car ahead on the route
  bool leaderWaitsForUs_ = false;  // that car stands because this car is in its path
  float minRadius_ = 5.0f;  // m, the car's smallest turn (rear axle)
  float wheelbase_ = 2.7f;
  // Stuck against a kerb with the wheel turned: back off a few metres, then creep on.
  float stalled_ = 0.0f;
  float backingFrom_ = -1.0f;  // route position when it began backing; < 0 not backing
  float backingTime_ = 0.0f;
  float creepUntil_ = -1.0f;   // route position up to which it drives slowly
  int indicating_ = 0;  // -1 left, 1 right, 0 off
  float indicatedUntil_ = 0.0f;
};

}  // namespace parkade
