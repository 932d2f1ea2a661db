#pragma once
// LevelDesc: one parking level as its file describes it (docs/levels.md). Plain descriptor
// structs with default values; LevelFile fills them, LevelBuilder turns them into a template.
//
// Coordinates are level-local metres: +X right, +Y up, +Z forward; a yaw of 0 faces +Z and
// positive yaw turns to the right (clockwise seen from above).
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Tags.h"

namespace parkade {

struct PoseDesc {
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;  // degrees
};

// A camera view: where it stands and the point it looks at.
struct ViewDesc {
  glm::vec3 pos{0.0f};
  glm::vec3 lookAt{0.0f};
  bool given = false;  // false: the builder picks a view
};

// A solid thing on the level. Obstacles count as hits ("hitTags") unless `tag` says otherwise.
struct ObstacleDesc {
  std::string kind;  // cone, barrier, car, wall, pillar, box, deck
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;
  glm::vec3 size{0.0f};  // 0 components: the kind's default
  glm::vec4 color{0.0f};  // alpha 0: the kind's default
  std::string tag = Tags::hitTags;
};

// A trigger volume placed relative to its prop (prop-local: +Z is the prop's forward).
struct VolumeDesc {
  glm::vec3 pos{0.0f};
  glm::vec3 size{0.0f};
};

// An animated prop of the contact rules.
//   lift         the car drives onto a platform, touches its stop bar ("uperlift") and is
//                carried up by `height` over `time` seconds
//   slide        as the lift, but the whole platform slides `move` (prop-local) ("slideAnm")
//   jump         bollards across `width` that sink ("Down") when the car enters the zone ("Jump")
//   gate         a gate across `width` that opens when the car enters its zone ("GateTrigger")
//   spikes       a spike strip (`size`) that rises when the car enters the zone ("SpikeTrigger")
//   boomBarrier  a barrier arm across `width` that lifts when the car enters the zone
//   carTrigger   a parked car (`size`, `color`) that drives `move` when the car enters the zone
//   reset        a zone that makes the car's pose there its new reset point ("Reset")
//   stop         a zone that stops the car dead (the trigger named "E2")
struct PropDesc {
  std::string kind;
  glm::vec3 pos{0.0f};
  float yaw = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  float time = 0.0f;
  glm::vec3 size{0.0f};
  glm::vec3 move{0.0f};
  glm::vec4 color{0.0f};
  VolumeDesc zone;  // the trigger volume (size 0: the kind's default)
};

// One point of the recorded solution: drive to `pos` going forward or in reverse. A ride
// point lies beyond a lift's or slide's stop bar: the car is carried before it gets there,
// and the drive goes on from wherever the ride leaves it.
struct WaypointDesc {
  glm::vec2 pos{0.0f};  // x, z
  bool reverse = false;
  bool ride = false;
};

struct FinishDesc {
  PoseDesc pose;
  glm::vec2 size{3.4f, 6.0f};  // the marked place, width x length
  ViewDesc camera;             // the intro flight starts here, looking at the place
};

// How hard the level is, as the generator measured it on the recorded path.
struct MeasuresDesc {
  float clearance = 0.0f;   // metres clear around the tightest car in the place
  float pathLength = 0.0f;  // metres
  int directionChanges = 0;
  int props = 0;
  float score = 0.0f;       // rises through a mode
  bool given = false;
};

struct LevelDesc {
  std::string file;   // where it was read from, for messages
  std::string mode;   // starter, pro, modern, arcade
  int number = 0;     // 1..50
  std::string title;
  glm::vec2 size{40.0f, 60.0f};  // the paved pad, x by z, centred on the origin
  glm::vec3 offset{0.0f};        // the template root's position under its mode parent
  PoseDesc car;
  ViewDesc camera;               // the start view: the intro flight ends here
  FinishDesc finish;
  std::vector<ObstacleDesc> obstacles;
  std::vector<PropDesc> props;
  std::vector<WaypointDesc> solution;
  float par = 0.0f;  // seconds a good run takes, from the recorded path; 0 when not given
  MeasuresDesc measures;
};

}  // namespace parkade
