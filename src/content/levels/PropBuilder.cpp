/*
 * Builds one prop from its description: a root placed by position and yaw, with solids, trigger
 * zones, visuals and an animator below it as the kind needs. Build picks the builder by kind,
 * numbers the result's name and reports whether it is a ride. Animators are added switched off,
 * and their clips address children by name, so a renamed child needs the same change in the track
 * path. The contact rules find parts by tag, name, child order or parentage, which makes those
 * details part of each prop's contract.
 */
#include "content/levels/PropBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/levels/LevelPieces.h"
#include "core/Tags.h"
#include "menu/AnimatorHandler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

using P = LevelPieces;

// Used when the description gives no width or length; kStopDepth is the stop bar's thickness along
// the drive.
constexpr float kRideWidth = 3.8f;
constexpr float kRideLength = 6.6f;
constexpr float kStopDepth = 0.3f;

// Zero and negative both count as not given, so a description cannot ask for a size or time of
// exactly zero.
float Or(float v, float fallback) { return v > 0.0f ? v : fallback; }

GameObject* Root(GameObject& parent, const std::string& name, const PropDesc& desc) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().set_localPosition(desc.pos);
  g->transform().set_localRotation(P::Yaw(desc.yaw));
  return g;
}

// The trigger volume of a prop: the file's zone, or the kind's default in front of the prop.
void ZoneOn(GameObject& g, const PropDesc& desc, glm::vec3 center, glm::vec3 size) {
  // Only the zone's x extent decides whether the description gave one. Its position is the middle
  // of the box's floor, so half the height is added: position y 0 with height 2 gives a centre at
  // y 1.
  if (desc.zone.size.x > 0.0f) {
    center = desc.zone.pos + glm::vec3(0.0f, desc.zone.size.y * 0.5f, 0.0f);
    size = desc.zone.size;
  }
  P::Zone(g, size, center);
}

// The ride's end event reaches the parking manager through the prop's AnimatorHandler.
void RideEndHandler(GameObject& g) { g.AddComponent<AnimatorHandler>(); }

// Callers add their states after this; the component starts disabled so that building the level
// does not set the prop moving.
Animator* OffAnimator(GameObject& g) {
  auto* a = g.AddComponent<Animator>();
  a->set_enabled(false);
  return a;
}

// A plate the car drives onto, with the stop bar at its far end (child 0) that sets it going.
void RidePlatform(GameObject& root, const std::string& name, const std::string& tag, float w, float l) {
  // Created before the plate so that it becomes child 0, the child the ride rule tests; swapping
  // the two would break the touch.
  GameObject* stop = GameObject::Create(name + "Stop", &root);
  stop->set_tag(tag);
  // Sets the bar flush with the plate's end: for a length of 6.6 the centre is at 3.15 and the bar
  // runs from 3.0 to 3.3.
  stop->transform().set_localPosition({0.0f, 0.0f, l * 0.5f - kStopDepth * 0.5f});
  P::Solid(*stop, {w, 0.55f, kStopDepth}, {0.0f, 0.1f + 0.275f, 0.0f});
  P::Visual(*stop, "Bar", P::Box({w, 0.55f, kStopDepth}), P::HazardStripes(), {0.0f, 0.375f, 0.0f});

  GameObject* plate = GameObject::Create(name + "Platform", &root);
  P::Solid(*plate, {w, 0.06f, l}, {0.0f, 0.03f, 0.0f});
  P::Visual(*plate, "Plate", P::Box({w, 0.06f, l}), P::Steel(), {0.0f, 0.03f, 0.0f});
  // The edge strips are 0.07 high against the plate's 0.06, so their stripes show above the steel.
  for (float side : {-1.0f, 1.0f})
    P::Visual(*plate, "Edge", P::Box({0.15f, 0.07f, l}), P::HazardStripes(), {side * (w * 0.5f - 0.075f), 0.035f, 0.0f});
}

}  // namespace

bool PropBuilder::Build(GameObject& parent, const PropDesc& desc, int index, GameObject*& built) {
  const std::string& k = desc.kind;
  // A kind matching none of these names ends in Marker as a reset point, since only "stop" sets
  // its flag.
  if (k == "lift") built = Lift(parent, desc);
  else if (k == "slide") built = Slide(parent, desc);
  else if (k == "jump") built = Jump(parent, desc);
  else if (k == "gate") built = Gate(parent, desc);
  else if (k == "spikes") built = Spikes(parent, desc);
  else if (k == "boomBarrier") built = BoomBarrier(parent, desc);
  else if (k == "carTrigger") built = CarTrigger(parent, desc);
  else built = Marker(parent, desc, k == "stop");
  // The index tells props of one kind apart, as in "Lift-3". The stop marker keeps its bare name
  // because its rule looks it up by name.
  if (built && k != "stop") built->set_name(built->name() + "-" + std::to_string(index));
  return k == "lift" || k == "slide";
}

// The root stays still and the clip raises the stop bar and the plate as two separate children,
// which leaves the posts standing on the ground.
GameObject* PropBuilder::Lift(GameObject& parent, const PropDesc& desc) {
  const float w = Or(desc.width, kRideWidth), l = Or(desc.size.z, kRideLength);
  const float h = desc.height, t = Or(desc.time, 3.0f);
  GameObject* root = Root(parent, "Lift", desc);
  RidePlatform(*root, "Lift", Tags::uperlift, w, l);
  const float stopZ = l * 0.5f - kStopDepth * 0.5f;
  // i % 2 picks the side and i / 2 the end, so i = 2 is the left post at the far end. Each post is
  // h + 1.4 tall, which leaves 1.4 above the plate's base when it is fully raised.
  for (int i = 0; i < 4; ++i) {
    const glm::vec3 at{(i % 2 ? 1.0f : -1.0f) * (w * 0.5f + 0.25f), (h + 1.4f) * 0.5f, (i / 2 ? 1.0f : -1.0f) * (l * 0.5f - 0.3f)};
    P::Visual(*root, "Post", P::Box({0.3f, h + 1.4f, 0.3f}), P::HazardStripes(), at);
  }
  RideEndHandler(*root);
  auto* anim = OffAnimator(*root);
  // Both tracks share time and easing, so bar and plate rise as one. A key sets the whole local
  // position, so the bar's keys must repeat stopZ or it would jump to the middle of the plate. The
  // event fires at the clip's end, t.
  anim->AddState("Rise", AnimationClip::Make({
      .name = "LiftRise", .length = t,
      .tracks = {{.path = "LiftStop", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, glm::vec3(0, 0, stopZ), KeyEase::EaseInOut}, {t, glm::vec3(0, h, stopZ)}}},
                 {.path = "LiftPlatform", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, glm::vec3(0.0f), KeyEase::EaseInOut}, {t, glm::vec3(0, h, 0)}}}},
      .events = {{t, kLiftEndOperation, {}}}}));
  return root;
}

// Unlike the lift, the whole root travels, taking plate and stop bar along.
GameObject* PropBuilder::Slide(GameObject& parent, const PropDesc& desc) {
  const float w = Or(desc.width, kRideWidth), l = Or(desc.size.z, kRideLength);
  const float t = Or(desc.time, 3.0f);
  GameObject* root = Root(parent, "Slide", desc);
  RidePlatform(*root, "Slide", Tags::slideAnm, w, l);
  // The rails stay behind; they are a sibling so the moving platform does not carry them.
  const glm::vec3 move = P::Yaw(desc.yaw) * desc.move;
  // The move has been turned by the prop's yaw above, so from here on it is in the parent's axes,
  // like desc.pos.
  const glm::vec3 mid = desc.pos + move * 0.5f;
  // Adding the platform's length keeps rails under it at both ends of the ride: a move of 5 with
  // length 6.6 gives 11.6.
  const float run = glm::length(move) + l;
  // x comes first because yaw 0 points along z: a move of (0, 0, 5) gives 0 degrees and (5, 0, 0)
  // gives 90.
  const float railYaw = glm::degrees(std::atan2(move.x, move.z));
  GameObject* rails = GameObject::Create("SlideRails", &parent);
  rails->transform().set_localPosition(mid);
  rails->transform().set_localRotation(P::Yaw(railYaw));
  for (float side : {-0.35f, 0.35f})
    P::Visual(*rails, "Rail", P::Box({0.12f, 0.02f, run}), P::Steel(), {side * w, 0.01f, 0.0f});
  RideEndHandler(*root);
  auto* anim = OffAnimator(*root);
  // An empty path aims the track at the animator's own object. Its keys are in the parent's space,
  // so they start from desc.pos; starting from zero would throw the ride to the parent's origin.
  anim->AddState("Slide", AnimationClip::Make({
      .name = "Slide", .length = t,
      .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, desc.pos, KeyEase::EaseInOut}, {t, desc.pos + move}}}},
      .events = {{t, kSlideEndOperation, {}}}}));
  return root;
}

GameObject* PropBuilder::Jump(GameObject& parent, const PropDesc& desc) {
  const float w = Or(desc.width, 4.0f);
  GameObject* root = Root(parent, "Jump", desc);
  root->set_tag(Tags::Jump);
  ZoneOn(*root, desc, {0.0f, 1.0f, -3.5f}, {w, 2.0f, 3.0f});
  // A width of 4 gives floor(4.44) + 1 = 5 bollards, 1.0 apart. The minimum of 2 keeps the divisor
  // n - 1 below from reaching zero on a narrow prop.
  const int n = std::max(2, static_cast<int>(std::floor(w / 0.9f)) + 1);
  std::vector<AnimationTrack> up, down;
  for (int i = 0; i < n; ++i) {
    // The name doubles as the track path, so each bollard needs its own.
    const std::string name = "Bollard" + std::to_string(i);
    const float x = -w * 0.5f + w * static_cast<float>(i) / static_cast<float>(n - 1);
    GameObject* b = GameObject::Create(name, root);
    b->set_tag(Tags::hitTags);
    b->transform().set_localPosition({x, 0.0f, 0.0f});
    P::Solid(*b, {0.28f, 0.9f, 0.28f}, {0.0f, 0.45f, 0.0f});
    P::Visual(*b, "Mesh", P::Cylinder(0.26f, 0.9f), P::HazardStripes(), glm::vec3(0.0f));
    // One key at the resting place: the Up state holds the row still until Down is asked for.
    up.push_back({.path = name, .property = AnimatedProperty::LocalPosition, .keys = {{0.0f, glm::vec3(x, 0, 0)}}});
    // Sinking by 1.0 takes the 0.9 tall bollard fully below its starting level.
    down.push_back({.path = name, .property = AnimatedProperty::LocalPosition,
                    .keys = {{0.0f, glm::vec3(x, 0, 0), KeyEase::EaseInOut}, {0.6f, glm::vec3(x, -1.0f, 0)}}});
  }
  auto* anim = OffAnimator(*root);
  anim->AddState("Up", AnimationClip::Make({.name = "BollardsUp", .length = 0.1f, .tracks = up}));
  anim->AddState("Down", AnimationClip::Make({.name = "BollardsDown", .length = 0.6f, .tracks = down}));
  anim->AddTransition("Up", "Down", "Down");  // once down they stay down
  return root;
}

GameObject* PropBuilder::Gate(GameObject& parent, const PropDesc& desc) {
  const float w = Or(desc.width, 4.0f);
  GameObject* root = Root(parent, "GateProp", desc);
  GameObject* zone = GameObject::Create("GateTrigger", root);
  zone->set_tag(Tags::GateTrigger);
  ZoneOn(*zone, desc, {0.0f, 1.0f, -4.5f}, {w + 1.0f, 2.0f, 3.0f});
  // The animator goes on this panel, not on the root, so the zone and the posts stay put while it
  // slides. The rule reaches it from the zone as the sibling named "Gate".
  GameObject* gate = GameObject::Create("Gate", root);
  gate->set_tag(Tags::hitTags);
  P::Solid(*gate, {w, 1.5f, 0.15f}, {0.0f, 0.85f, 0.0f});
  const MaterialRef bars = P::Paint("GateBars", P::Hex(0x2E7D32));
  P::Visual(*gate, "Top", P::Box({w, 0.12f, 0.15f}), bars, {0.0f, 1.54f, 0.0f});
  P::Visual(*gate, "Bottom", P::Box({w, 0.12f, 0.15f}), bars, {0.0f, 0.16f, 0.0f});
  // For a width of 4 the bars run from x -1.9 to 1.7, nine in all.
  for (float x = -w * 0.5f + 0.1f; x <= w * 0.5f; x += 0.45f)
    P::Visual(*gate, "Bar", P::Box({0.06f, 1.4f, 0.06f}), bars, {x, 0.85f, 0.0f});
  P::Visual(*root, "Post", P::Box({0.3f, 1.9f, 0.3f}), P::Concrete(), {-w * 0.5f - 0.25f, 0.95f, 0.0f});
  P::Visual(*root, "Post", P::Box({0.3f, 1.9f, 0.3f}), P::Concrete(), {w * 0.5f + 0.25f, 0.95f, 0.0f});
  auto* anim = OffAnimator(*gate);
  // Sliding by w + 0.4 clears the whole opening: at width 4 the panel's left edge ends at 2.4,
  // past the opening's edge at 2.0.
  anim->AddState("Open", AnimationClip::Make({
      .name = "GateOpen", .length = 1.4f,
      .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, glm::vec3(0.0f), KeyEase::EaseInOut}, {1.4f, glm::vec3(w + 0.4f, 0, 0)}}}}}));
  return root;
}

GameObject* PropBuilder::Spikes(GameObject& parent, const PropDesc& desc) {
  const glm::vec3 s{Or(desc.size.x, 4.0f), 0.35f, Or(desc.size.z, 1.0f)};
  GameObject* root = Root(parent, "SpikeProp", desc);
  GameObject* zone = GameObject::Create("SpikeTrigger", root);
  zone->set_tag(Tags::SpikeTrigger);
  ZoneOn(*zone, desc, {0.0f, 1.0f, -5.0f}, {s.x, 2.0f, 3.0f});
  zone->AddComponent<AudioSource>()->clip = SoundLibrary::Get(SoundLibrary::kBoomBarrier);  // the trap springs
  GameObject* spikes = GameObject::Create("Spikes", root);
  spikes->set_tag(Tags::hitTags);
  // Hidden at the start: the collider is 0.35 high, so its top lies 0.15 below the root until Rise
  // brings it to zero.
  spikes->transform().set_localPosition({0.0f, -0.5f, 0.0f});
  P::Solid(*spikes, s, {0.0f, s.y * 0.5f, 0.0f});
  P::Visual(*spikes, "Base", P::Box({s.x, 0.08f, s.z}), P::Paint("SpikeBase", P::Hex(0x263238)), {0.0f, 0.04f, 0.0f});
  // Spikes stand 0.4 apart, 0.2 in from the first edge; a width of 4 gives ten along x.
  for (float x = -s.x * 0.5f + 0.2f; x < s.x * 0.5f; x += 0.4f)
    for (float z = -s.z * 0.5f + 0.2f; z < s.z * 0.5f; z += 0.4f)
      P::Visual(*spikes, "Spike", P::Cone(0.16f, 0.01f, 0.3f), P::Steel(), {x, 0.05f, z});
  auto* anim = OffAnimator(*spikes);
  anim->AddState("Rise", AnimationClip::Make({
      .name = "SpikesRise", .length = 0.25f,
      .tracks = {{.path = "", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, glm::vec3(0, -0.5f, 0)}, {0.25f, glm::vec3(0.0f)}}}}}));
  return root;
}

GameObject* PropBuilder::BoomBarrier(GameObject& parent, const PropDesc& desc) {
  const float w = Or(desc.width, 4.0f);
  GameObject* root = Root(parent, "BoomBarrier", desc);
  GameObject* arm = GameObject::Create("Arm", root);
  arm->set_tag(Tags::hitTags);
  // The arm's origin is the hinge at its left end. Collider and mesh are shifted by half the width
  // so that the turn about z lifts the free end instead of spinning the arm about its middle.
  arm->transform().set_localPosition({-w * 0.5f, 1.0f, 0.0f});
  P::Solid(*arm, {w, 0.14f, 0.14f}, {w * 0.5f, 0.0f, 0.0f});
  P::Visual(*arm, "Mesh", P::Box({w, 0.14f, 0.14f}), P::KerbStripes(), {w * 0.5f, 0.0f, 0.0f});
  P::Visual(*root, "Post", P::Box({0.4f, 1.2f, 0.4f}), P::Paint("BoomPost", P::Hex(0xFFB300)), {-w * 0.5f - 0.25f, 0.6f, 0.0f});
  GameObject* zone = GameObject::Create("BoomTrigger", root);
  zone->set_tag(Tags::boomBarrier);
  ZoneOn(*zone, desc, {0.0f, 1.0f, -4.5f}, {w, 2.0f, 3.0f});
  auto* anim = OffAnimator(*root);
  anim->AddState("Lift", AnimationClip::Make({
      .name = "BoomLift", .length = 1.2f,
      .tracks = {{.path = "Arm", .property = AnimatedProperty::LocalEuler,
                  .keys = {{0.0f, glm::vec3(0.0f), KeyEase::EaseInOut}, {1.2f, glm::vec3(0, 0, 80.0f)}}}}}));
  return root;
}

GameObject* PropBuilder::CarTrigger(GameObject& parent, const PropDesc& desc) {
  const glm::vec3 size = desc.size.x > 0 ? desc.size : P::DefaultSize("car");
  const float t = Or(desc.time, 2.5f);
  GameObject* root = Root(parent, "CarTriggerProp", desc);
  GameObject* car = GameObject::Create("MovingCar", root);
  car->set_tag(Tags::hitTags);
  // A colour with zero alpha counts as not given.
  P::CarBody(*car, size, desc.color.a > 0.0f ? desc.color : P::Hex(0x1565C0));
  GameObject* zone = GameObject::Create("CarTrigger", root);
  zone->set_tag(Tags::CarTrigger);
  ZoneOn(*zone, desc, {0.0f, 1.0f, -8.0f}, {4.0f, 2.0f, 3.0f});
  auto* anim = OffAnimator(*root);
  // The move is used as written, because the car's local position is already in the root's turned
  // axes; Slide has to turn it first.
  anim->AddState("Drive", AnimationClip::Make({
      .name = "CarDrive", .length = t,
      .tracks = {{.path = "MovingCar", .property = AnimatedProperty::LocalPosition,
                  .keys = {{0.0f, glm::vec3(0.0f), KeyEase::EaseInOut}, {t, desc.move}}}}}));
  return root;
}

GameObject* PropBuilder::Marker(GameObject& parent, const PropDesc& desc, bool stop) {
  GameObject* root = Root(parent, stop ? Tags::StopDeadName : "ResetPoint", desc);
  // A reset point is known by its tag, a stop marker by its name alone.
  if (!stop) root->set_tag(Tags::Reset);
  const glm::vec3 size = desc.zone.size.x > 0.0f ? desc.zone.size : glm::vec3(4.0f, 2.0f, stop ? 1.5f : 2.5f);
  const glm::vec3 at = desc.zone.size.x > 0.0f ? desc.zone.pos : glm::vec3(0.0f);
  P::Zone(*root, size, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f));
  const MaterialRef look = stop ? P::KerbStripes() : P::Paint("ResetMark", P::Hex(0x29B6F6, 0.45f), true);
  // The painted plate's underside is 0.007 above the zone's floor, so it does not share a plane
  // with ground at that height.
  P::Visual(*root, "Mark", P::Box({size.x, 0.01f, size.z}), look, at + glm::vec3(0.0f, 0.012f, 0.0f));
  return root;
}

}  // namespace parkade
