#include "content/levels/LevelBuilder.h"

#include <cmath>
#include <vector>

#include "content/levels/LevelPieces.h"
#include "content/levels/LevelSurroundings.h"
#include "content/levels/PropBuilder.h"
#include "core/Tags.h"
#include "parking/LevelSolution.h"
#include "parking/LevelsData.h"
#include "parking/ResetAnimator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

using P = LevelPieces;

glm::vec3 Along(const PoseDesc& p, const glm::vec3& local) { return p.pos + P::Yaw(p.yaw) * local; }

GameObject* ViewMarker(GameObject& parent, const std::string& name, const ViewDesc& v) {
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().set_position(v.pos);
  g->transform().LookAt(v.lookAt);
  return g;
}

}  // namespace

ViewDesc LevelBuilder::DefaultStartView(const PoseDesc& car) {
  // Where the chase camera will want to be, so the hand-over at the landing is smooth.
  return {Along(car, {0.0f, 4.3f, -7.8f}), Along(car, {0.0f, -0.6f, 3.5f}), true};
}

ViewDesc LevelBuilder::DefaultFinishView(const PoseDesc& finish) {
  return {Along(finish, {4.0f, 7.5f, -10.5f}), finish.pos, true};
}

float LevelBuilder::ParTime(const LevelDesc& desc) {
  constexpr float kForward = 10.0f / 3.6f, kReverse = 6.0f / 3.6f;  // m/s
  constexpr float kPerTurnaround = 4.0f, kLineUp = 8.0f;              // s
  float seconds = kLineUp;
  glm::vec2 at{desc.car.pos.x, desc.car.pos.z};
  for (std::size_t i = 0; i < desc.solution.size(); ++i) {
    const WaypointDesc& w = desc.solution[i];
    seconds += glm::distance(at, w.pos) / (w.reverse ? kReverse : kForward);
    if (i > 0 && w.reverse != desc.solution[i - 1].reverse) seconds += kPerTurnaround;
    at = w.pos;
  }
  return std::round(seconds);
}

void LevelBuilder::Build(const LevelDesc& desc, GameObject& root) {
  // Markers are placed in level coordinates while the root stands at the origin; the root
  // then moves to its offset and takes them along.
  root.transform().set_localPosition(glm::vec3(0.0f));
  auto* data = root.AddComponent<LevelsData>();
  data->levelNo = desc.number;
  data->title = desc.title;
  data->par = desc.par > 0.0f ? desc.par : ParTime(desc);  // the file's own par, made from its planned path

  BuildEnvironment(desc, root);

  GameObject* carPos = GameObject::Create("CarPos", &root);
  carPos->transform().set_localPosition(desc.car.pos);
  carPos->transform().set_localRotation(P::Yaw(desc.car.yaw));
  data->CarPos = carPos;
  data->CamPos = ViewMarker(root, "CamPos", desc.camera.given ? desc.camera : DefaultStartView(desc.car));

  BuildFinish(desc, root);
  BuildArrow(desc, root);

  GameObject* obstacles = GameObject::Create("Obstacles", &root);
  for (std::size_t i = 0; i < desc.obstacles.size(); ++i)
    P::Obstacle(*obstacles, desc.obstacles[i], static_cast<int>(i));

  GameObject* props = GameObject::Create("Props", &root);
  std::vector<Ref<GameObject>> rides;
  for (std::size_t i = 0; i < desc.props.size(); ++i) {
    GameObject* built = nullptr;
    if (PropBuilder::Build(*props, desc.props[i], static_cast<int>(i), built) && built) rides.emplace_back(built);
  }
  if (!rides.empty()) root.AddComponent<ResetAnimator>()->ResetPostion = rides;

  auto* solution = root.AddComponent<LevelSolution>();
  for (const WaypointDesc& w : desc.solution) solution->waypoints.push_back({w.pos, w.reverse, w.ride});

  root.transform().set_localPosition(desc.offset);
}

void LevelBuilder::BuildEnvironment(const LevelDesc& desc, GameObject& root) {
  GameObject* env = GameObject::Create("Environment", &root);
  // The paving runs to the walls round the level. Lying on the ground, it throws no shadow
  // anyone sees; as a caster it would fill the whole of the sun's map every frame.
  GameObject* pad = P::Paving(*env, "Pad", LevelSurroundings::Enclosed(desc), 0.25f, P::Asphalt(), {0.0f, 0.004f, 0.0f});
  for (MeshRenderer* r : pad->GetComponentsInChildren<MeshRenderer>(true)) r->castShadows = false;

  // The marked place: a translucent green floor and outline that pulse until the finish.
  const FinishDesc& f = desc.finish;
  GameObject* marker = GameObject::Create("FinishMarker", env);
  marker->transform().set_localPosition(f.pose.pos + glm::vec3(0.0f, 0.012f, 0.0f));
  marker->transform().set_localRotation(P::Yaw(f.pose.yaw));
  auto glow = P::PlaceGlow("FinishGlow");
  auto outline = Material::Create("FinishOutline", P::Hex(0x3DDC84));
  outline->unlit = true;
  outline->emission = glm::vec3(0.15f, 0.6f, 0.35f);
  P::Visual(*marker, "Floor", P::Box({f.size.x, 0.01f, f.size.y}), glow, glm::vec3(0.0f));
  const float t = 0.14f;
  P::Visual(*marker, "Edge", P::Box({t, 0.02f, f.size.y}), outline, {-f.size.x * 0.5f, 0.0f, 0.0f});
  P::Visual(*marker, "Edge", P::Box({t, 0.02f, f.size.y}), outline, {f.size.x * 0.5f, 0.0f, 0.0f});
  P::Visual(*marker, "Edge", P::Box({f.size.x + t, 0.02f, t}), outline, {0.0f, 0.0f, -f.size.y * 0.5f});
  P::Visual(*marker, "Edge", P::Box({f.size.x + t, 0.02f, t}), outline, {0.0f, 0.0f, f.size.y * 0.5f});
  P::PulseFloor(*marker, "FinishPulse");

  // Painted bay lines beside the place, so it reads as a car park.
  GameObject* lines = GameObject::Create("Lines", env);
  lines->transform().set_localPosition(f.pose.pos + glm::vec3(0.0f, 0.008f, 0.0f));
  lines->transform().set_localRotation(P::Yaw(f.pose.yaw));
  for (int side : {-1, 1})
    for (int bay = 0; bay < 3; ++bay)
      P::Visual(*lines, "Line", P::Box({0.12f, 0.01f, f.size.y}), P::LinePaint(),
                {side * (f.size.x * (0.5f + static_cast<float>(bay)) + 0.3f * side), 0.0f, 0.0f})
          ->GetComponent<MeshRenderer>()->castShadows = false;  // paint throws no shadow

  LevelSurroundings::Build(desc, *env);
}

void LevelBuilder::BuildFinish(const LevelDesc& desc, GameObject& root) {
  const FinishDesc& f = desc.finish;
  GameObject* finish = GameObject::Create("Finish", &root);
  finish->set_tag(Tags::Finish);
  finish->transform().set_localPosition(f.pose.pos);
  finish->transform().set_localRotation(P::Yaw(f.pose.yaw));
  // A solid block at the back of the place: touching it means the car is in.
  const float z = f.size.y * 0.5f - kFinishBackGap - kFinishDepth * 0.5f;
  P::Solid(*finish, {f.size.x - 1.4f, 1.0f, kFinishDepth}, {0.0f, 0.5f, z});
  ViewMarker(*finish, "CamPos", f.camera.given ? f.camera : DefaultFinishView(f.pose));
}

void LevelBuilder::BuildArrow(const LevelDesc& desc, GameObject& root) {
  // Low over the place, so from the chase view it shows below the HUD's top row.
  P::PlaceArrow(root, desc.finish.pose.pos + glm::vec3(0.0f, 2.0f, 0.0f), "");
}

}  // namespace parkade
