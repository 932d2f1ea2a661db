/*
 * Assembles the objects of one city level beneath a given root from a level description. Build
 * places each pose through Placed, which names, positions and tags a child, and the helpers then
 * add trigger zones, solids and visuals in that child's local space, with +z as the driving
 * direction. Gates and finish are also listed in the LevelHolder in driving order, and their
 * initial active state matters: one of them starts active, the others wait. The route goes to
 * CityRoute both as a line of points and as lanes of the shared network.
 */
#include "content/city/CityLevelBuilder.h"

#include <string>

#include "city/CityRoute.h"
#include "content/city/CityLevelFile.h"
#include "content/levels/LevelPieces.h"
#include "platform/traffic/CityNetwork.h"
#include "city/LevelHolder.h"
#include "core/Tags.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleEffect.h"
#include "platform/scene/GameObject.h"

namespace parkade {

namespace {

using P = LevelPieces;

// The map's second coordinate becomes world z: (3, 7) turns into (3, 0, 7).
glm::vec3 Ground(glm::vec2 p, float y = 0.0f) { return {p.x, y, p.y}; }

// The pose is set as a local one, so the level moves with its root.
GameObject* Placed(GameObject& root, const std::string& name, const CityPoseDesc& pose, const char* tag = nullptr) {
  GameObject* g = GameObject::Create(name, &root);
  g->transform().set_localPosition(Ground(pose.pos));
  g->transform().set_localRotation(P::Yaw(pose.yaw));
  if (tag) g->set_tag(tag);
  return g;
}

MaterialRef Glow(const char* name, unsigned rgb, float alpha) {
  MaterialRef m = Material::Create(name, P::Hex(rgb, alpha));
  // Alpha affects only the base colour. Dividing by 400 instead of 255 keeps the glow below full
  // strength: 0xFFB300 gives about (0.64, 0.45, 0).
  m->emission = glm::vec3(((rgb >> 16) & 255) / 400.0f, ((rgb >> 8) & 255) / 400.0f, (rgb & 255) / 400.0f);
  return m;
}

// Two posts and a banner across the road, and a glowing band on the ground.
void GateLook(GameObject& gate, unsigned rgb, const char* paintName) {
  const MaterialRef post = P::Paint("GatePost", P::Hex(0xF2F2F2));
  const MaterialRef band = Glow(paintName, rgb, 0.45f);
  const float half = CityLevelBuilder::kGateWidth * 0.5f;
  for (float side : {-1.0f, 1.0f})
    P::Visual(gate, side < 0 ? "PostL" : "PostR", P::Box({0.25f, CityLevelBuilder::kGateHeight, 0.25f}), post,
              {side * half, CityLevelBuilder::kGateHeight * 0.5f, 0.0f});
  // Centred 0.3 m below the gate height and 0.6 m tall, the banner ends level with the tops of the
  // posts.
  P::Visual(gate, "Banner", P::Box({CityLevelBuilder::kGateWidth, 0.6f, 0.08f}), band,
            {0.0f, CityLevelBuilder::kGateHeight - 0.3f, 0.0f});
  // As wide and deep as a gate's trigger zone, so the glowing strip shows where it lies. Its
  // underside is 0.01 m above the ground, which keeps it from coinciding with the road surface at
  // height 0.
  P::Visual(gate, "Band", P::Box({CityLevelBuilder::kGateWidth, 0.02f, CityLevelBuilder::kGateDepth}), band,
            {0.0f, 0.02f, 0.0f});
}

GameObject* Gate(GameObject& root, int i, const CityPoseDesc& pose) {
  GameObject* g = Placed(root, "CheckPoint" + std::to_string(i), pose, Tags::CheckPoint);
  P::Zone(*g, {CityLevelBuilder::kGateWidth, CityLevelBuilder::kGateHeight, CityLevelBuilder::kGateDepth},
          {0.0f, CityLevelBuilder::kGateHeight * 0.5f, 0.0f});
  GateLook(*g, 0xFFB300, "GateGlow");
  // Only the first gate starts active; the later ones have to be switched on as the level is
  // played.
  g->SetActive(i == 0);
  return g;
}

GameObject* Finish(GameObject& root, const CityPoseDesc& pose) {
  GameObject* g = Placed(root, "Complete", pose, Tags::Complete);
  // The block stands a little ahead of the pose, so the car touches it with its nose there.
  const glm::vec3 at{0.0f, CityLevelBuilder::kFinishHeight * 0.5f, 1.2f};
  // The collider and the visible block share size and offset and must be changed together. With a
  // depth of 0.6 m, the near face is 1.2 - 0.3 = 0.9 m ahead of the pose.
  P::Solid(*g, {CityLevelBuilder::kFinishWidth, CityLevelBuilder::kFinishHeight, CityLevelBuilder::kFinishDepth}, at);
  P::Visual(*g, "Block", P::Box({CityLevelBuilder::kFinishWidth, CityLevelBuilder::kFinishHeight, CityLevelBuilder::kFinishDepth}),
            P::HazardStripes(), at);
  // Child 1 is the completion effect: the level holder settles it on the finish.
  GameObject::Create("Effect", g)->AddComponent<ParticleEffect>()->playOnAwake = true;
  // Must follow the effect: the posts, banner and band are children as well and would otherwise
  // take its index.
  GateLook(*g, 0x3DDC84, "FinishGlow");
  g->SetActive(false);
  return g;
}

void MarkedPoint(GameObject& root, int i, const CityPoseDesc& pose) {
  GameObject* g = Placed(root, "Point" + std::to_string(i), pose, Tags::Point);
  P::Zone(*g, {6.0f, 3.0f, 2.0f}, {0.0f, 1.5f, 0.0f});
  // A cylinder stands along y, so the quarter turn about x sets the disc upright.
  GameObject* star = P::Visual(*g, "Star", P::Cylinder(1.0f, 0.15f), Glow("PointGlow", 0xFFD54F, 1.0f),
                               {0.0f, 1.6f, 0.0f}, {90.0f, 0.0f, 0.0f});
  auto* spin = star->AddComponent<Animator>();
  // Both keys repeat the 90 degrees about x, because the track replaces the whole rotation and the
  // disc would otherwise tip over. A full turn ends where it began, so the loop has no jump.
  spin->AddState("Spin", AnimationClip::Make({.name = "PointSpin", .length = 2.0f, .loop = true,
                                              .tracks = {{.path = "", .property = AnimatedProperty::LocalEuler,
                                                          .keys = {{0.0f, glm::vec3(90.0f, 0.0f, 0.0f)},
                                                                   {2.0f, glm::vec3(90.0f, 360.0f, 0.0f)}}}}}));
}

void SpeedTrigger(GameObject& root, int i, const CitySignDesc& sign) {
  GameObject* g = Placed(root, "SpeedSign" + std::to_string(i), sign.pose, sign.limit == 30 ? Tags::speed30 : Tags::speed50);
  P::Zone(*g, {CityLevelBuilder::kSignWidth, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
  // Half the trigger's width plus 0.4 m puts the post 4.4 m to the side, just outside the zone.
  const float side = CityLevelBuilder::kSignWidth * 0.5f + 0.4f;
  P::Visual(*g, "Post", P::Box({0.12f, 2.4f, 0.12f}), P::Steel(), {side, 1.2f, 0.0f});
  P::Visual(*g, "Ring", P::Cylinder(0.8f, 0.05f), P::Paint("SignRing", P::Hex(0xE53935)), {side, 2.4f, -0.03f},
            {-90.0f, 0.0f, 0.0f});
  // Slightly thicker than the ring and set further towards -z, so it stands proud of the ring for
  // a driver coming up to the sign.
  P::Visual(*g, "Face", P::Cylinder(0.6f, 0.06f),
            P::Paint(sign.limit == 30 ? "SignFace30" : "SignFace50", P::Hex(sign.limit == 30 ? 0xFFF3C4 : 0xF2F2F2)),
            {side, 2.4f, -0.05f}, {-90.0f, 0.0f, 0.0f});
}

}  // namespace

void CityLevelBuilder::Build(const CityLevelDesc& desc, GameObject& root) {
  auto* holder = root.AddComponent<LevelHolder>();
  holder->lvlTxt = desc.text;
  holder->startPoint = &Placed(root, "StartPoint", desc.start)->transform();
  for (std::size_t i = 0; i < desc.checkpoints.size(); ++i)
    holder->checkPoint.push_back(Gate(root, static_cast<int>(i), desc.checkpoints[i]));
  GameObject* finish = Finish(root, desc.finish);
  // Without gates there is none to pass first, so the finish is active from the start.
  if (desc.checkpoints.empty()) finish->SetActive(true);
  holder->checkPoint.push_back(finish);
  for (std::size_t i = 0; i < desc.points.size(); ++i) MarkedPoint(root, static_cast<int>(i), desc.points[i]);
  for (std::size_t i = 0; i < desc.speedSigns.size(); ++i) SpeedTrigger(root, static_cast<int>(i), desc.speedSigns[i]);
  auto* route = root.AddComponent<CityRoute>();
  route->waypoints = desc.route;
  // Lane names are resolved again here, so the shared network must hold the map the level was
  // checked against; otherwise RouteOf returns an empty route.
  if (!desc.routeLanes.empty()) route->lanes = CityLevelFile::RouteOf(desc, *CityNetwork::Shared());
  route->trafficCars = desc.trafficCars;
}

}  // namespace parkade
