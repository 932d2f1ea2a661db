#include "content/course/CoursePieceBuilder.h"

// Sections: road strips · kerbs · decks · features · Build

#include <algorithm>
#include <cmath>

#include "content/course/CourseShapes.h"
#include "content/levels/LevelPieces.h"
#include "custom/CoursePiece.h"
#include "custom/PatchHandler.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Transform.h"

namespace parkade {

namespace {

using P = LevelPieces;
using S = CourseShapes;

// Distance along the road line at each of its points, and the side direction there.
struct Frame {
  std::vector<float> s;
  std::vector<glm::vec2> side;  // unit, to the right
};

Frame FrameOf(const PieceShape& p) {
  Frame f;
  const auto& l = p.roadLine;
  const std::size_t n = l.size();
  float s = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) s += glm::length(l[i] - l[i - 1]);
    f.s.push_back(s);
    const glm::vec2 d = glm::normalize(l[std::min(i + 1, n - 1)] - l[i == 0 ? 0 : i - 1]);
    f.side.push_back({d.y, -d.x});
  }
  return f;
}

// ---- road strips ----

// A flat band along the road from `left` to `right` of the line (metres, right positive),
// between distances `from` and `to`, `lift` above the road's height.
MeshRef Strip(const PieceShape& p, const Frame& f, float left, float right, float lift, float from = 0.0f,
              float to = 1e9f, float tiles = 0.25f) {
  auto m = std::make_shared<Mesh>();
  m->name = "Strip";
  bool open = false;
  for (std::size_t i = 0; i < p.roadLine.size(); ++i) {
    if (f.s[i] < from - 1e-4f || f.s[i] > to + 1e-4f) {
      open = false;
      continue;
    }
    const float y = p.HeightAt(f.s[i]) + lift;
    const glm::vec2 l = p.roadLine[i] + f.side[i] * left, r = p.roadLine[i] + f.side[i] * right;
    const auto base = static_cast<std::uint32_t>(m->vertices.size());
    m->vertices.push_back({{l.x, y, l.y}, {0, 1, 0}, {left * tiles, f.s[i] * tiles}});
    m->vertices.push_back({{r.x, y, r.y}, {0, 1, 0}, {right * tiles, f.s[i] * tiles}});
    if (open) {
      // Back left, back right, front right, front left: wound to face up.
      const std::uint32_t bl = base - 2, br = base - 1, fr = base + 1, fl = base;
      m->indices.insert(m->indices.end(), {fl, fr, br, fl, br, bl});
    }
    open = true;
  }
  m->Touch();
  return m;
}

void Band(GameObject& parent, const std::string& name, MeshRef mesh, MaterialRef material) {
  GameObject* g = P::Visual(parent, name, std::move(mesh), std::move(material), glm::vec3(0.0f));
  g->GetComponent<MeshRenderer>()->castShadows = false;
}

void BuildRoad(const PieceShape& p, const Frame& f, GameObject& road) {
  const float half = p.feature == PieceShape::Feature::Bridge ? S::kBridgeHalfWidth : S::kRoadHalfWidth;
  Band(road, "Asphalt", Strip(p, f, -half, half, 0.012f), P::Asphalt());
  const MaterialRef paint = P::LinePaint();
  Band(road, "EdgeLeft", Strip(p, f, -half + 0.25f, -half + 0.4f, 0.02f), paint);
  Band(road, "EdgeRight", Strip(p, f, half - 0.4f, half - 0.25f, 0.02f), paint);
  if (p.feature == PieceShape::Feature::Finish) return;  // the place is painted instead
  for (float d = 1.0f; d + 1.5f <= p.length; d += 3.0f)
    Band(road, "Dash", Strip(p, f, -0.07f, 0.07f, 0.02f, d, d + 1.5f), paint);
}

// ---- kerbs ----

// Blocks of about 1.5 m down one side, alternating red and white, each solid and counted.
void KerbSide(const PieceShape& p, const Frame& f, GameObject& kerbs, float offset, float from, float to) {
  const MaterialRef red = P::Paint("KerbRed", P::Hex(0xC0392B)), white = P::Paint("KerbWhite", P::Hex(0xD9D9D9));
  const std::size_t n = p.roadLine.size();
  std::size_t i = 0;
  int k = 0;
  while (i + 1 < n) {
    std::size_t j = i;
    while (j + 1 < n && f.s[j] - f.s[i] < 1.5f) ++j;
    if (f.s[i] >= from - 1e-4f && f.s[j] <= to + 1e-4f) {
      const glm::vec2 a = p.roadLine[i] + f.side[i] * offset, b = p.roadLine[j] + f.side[j] * offset;
      const glm::vec2 mid = (a + b) * 0.5f, d = b - a;
      const float len = glm::length(d) + 0.06f;  // a hair longer, so the blocks close up round a bend
      GameObject* g = GameObject::Create("Kerb", &kerbs);
      g->set_tag("Obstacle");
      g->transform().set_localPosition({mid.x, 0.0f, mid.y});
      g->transform().set_localRotation(P::Yaw(glm::degrees(std::atan2(d.x, d.y))));
      const glm::vec3 size{S::kKerbWidth, S::kKerbHeight, len};
      P::Visual(*g, "Mesh", P::Box(size), k++ % 2 == 0 ? red : white, {0.0f, S::kKerbHeight * 0.5f, 0.0f});
      P::Solid(*g, size, {0.0f, S::kKerbHeight * 0.5f, 0.0f});
    }
    i = j;
  }
}

// A kerb straight across the road at `z` (the start's back, the finish's end).
void CrossKerb(GameObject& kerbs, float z) {
  GameObject* g = GameObject::Create("Kerb", &kerbs);
  g->set_tag("Obstacle");
  g->transform().set_localPosition({0.0f, 0.0f, z});
  const glm::vec3 size{S::kRoadHalfWidth * 2.0f + S::kKerbWidth * 2.0f, S::kKerbHeight * 1.6f, S::kKerbWidth};
  P::Visual(*g, "Mesh", P::Box(size), P::KerbStripes(), {0.0f, size.y * 0.5f, 0.0f});
  P::Solid(*g, size, {0.0f, size.y * 0.5f, 0.0f});
}

// ---- decks ----

// A box whose top face runs from a to b ((z, height) on the straight road), `width` wide
// and `depth` deep beneath that face (drawn unless `look` is empty); the ramps, the bridge
// deck and its railings.
GameObject* Slab(GameObject& parent, const std::string& name, glm::vec2 a, glm::vec2 b, float x, float width,
                 float depth, MaterialRef look, bool solid) {
  const glm::vec3 from{x, a.y, a.x}, to{x, b.y, b.x};
  const glm::vec3 along = glm::normalize(to - from);
  const glm::quat tilt = glm::quatLookAtLH(along, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::vec3 size{width, depth, glm::length(to - from)};
  GameObject* g = GameObject::Create(name, &parent);
  g->transform().set_localPosition((from + to) * 0.5f - tilt * glm::vec3(0.0f, depth * 0.5f, 0.0f));
  g->transform().set_localRotation(tilt);
  if (look) P::Visual(*g, "Mesh", P::Box(size), std::move(look), glm::vec3(0.0f));
  if (solid) P::Solid(*g, size, glm::vec3(0.0f));
  return g;
}

void BuildDeck(const PieceShape& p, GameObject& road, float half) {
  for (std::size_t i = 0; i + 1 < p.profile.size(); ++i)
    Slab(road, "Deck", p.profile[i], p.profile[i + 1], 0.0f, half * 2.0f, 0.9f, P::Concrete(), true);
}

// ---- features ----

GameObject* Post(GameObject& parent, const std::string& name, glm::vec3 at, glm::vec3 size) {
  GameObject* g = GameObject::Create(name, &parent);
  g->set_tag("Obstacle");
  g->transform().set_localPosition(at);
  P::Visual(*g, "Mesh", P::Box(size), P::Concrete(), {0.0f, size.y * 0.5f, 0.0f});
  P::Visual(*g, "Band", P::Box(size + glm::vec3(0.02f, -size.y + 0.5f, 0.02f)), P::HazardStripes(), {0, 0.55f, 0});
  P::Visual(*g, "Band", P::Box(size + glm::vec3(0.02f, -size.y + 0.5f, 0.02f)), P::HazardStripes(), {0, 1.6f, 0});
  P::Solid(*g, size, {0.0f, size.y * 0.5f, 0.0f});
  return g;
}

void BuildGate(GameObject& root) {
  GameObject* gate = GameObject::Create("Gate", &root);
  const float x = S::kGateGap * 0.5f + 0.25f;
  Post(*gate, "PostLeft", {-x, 0.0f, S::kGateAt}, {0.5f, 3.4f, 0.5f});
  Post(*gate, "PostRight", {x, 0.0f, S::kGateAt}, {0.5f, 3.4f, 0.5f});
  // The beam over the gap is out of reach of every car; it shows where the gate is.
  P::Visual(*gate, "Beam", P::Box({x * 2.0f + 0.5f, 0.45f, 0.5f}), P::HazardStripes(), {0.0f, 3.2f, S::kGateAt});
  P::Visual(*gate, "Sign", P::Box({1.6f, 0.5f, 0.06f}), P::Paint("GateSign", P::Hex(0x1565C0)), {0.0f, 2.7f, S::kGateAt - 0.3f});
}

void BuildCones(GameObject& root) {
  GameObject* cones = GameObject::Create("Cones", &root);
  const glm::vec2 at[] = {{-1.8f, 5.0f}, {1.8f, 12.0f}, {-1.8f, 19.0f}};
  int i = 0;
  for (glm::vec2 c : at) {
    ObstacleDesc d;
    d.kind = "cone";
    d.pos = {c.x, 0.0f, c.y};
    d.tag = "Obstacle";
    P::Obstacle(*cones, d, i++);
  }
}

// Each side: a solid, unseen wall as high as the railing, and the railing drawn over it:
// posts every 2 m, a top rail and a middle rail.
void BuildRailings(const PieceShape& p, GameObject& root) {
  GameObject* rails = GameObject::Create("Railings", &root);
  const MaterialRef steel = P::Steel();
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * (S::kBridgeHalfWidth + 0.08f);
    for (std::size_t i = 0; i + 1 < p.profile.size(); ++i) {
      const glm::vec2 a = p.profile[i], b = p.profile[i + 1];
      const glm::vec2 up(0.0f, 0.95f), mid(0.0f, 0.55f);
      Slab(*rails, "Rail", a + up, b + up, x, 0.16f, 0.95f, nullptr, true)->set_tag("Obstacle");
      Slab(*rails, "TopRail", a + up, b + up, x, 0.1f, 0.1f, steel, false);
      Slab(*rails, "MidRail", a + mid, b + mid, x, 0.06f, 0.06f, steel, false);
    }
    for (float z = 0.3f; z <= p.length - 0.3f; z += 2.0f)
      P::Visual(*rails, "Post", P::Box({0.1f, 0.95f, 0.1f}), steel, {x, p.HeightAt(z) + 0.475f, z});
  }
  // The water beneath the deck.
  const float from = p.profile[1].x - 1.0f, to = p.profile[2].x + 1.0f;
  P::Visual(root, "Water", P::Box({S::kHalfWidth * 2.0f, 0.02f, to - from}), P::Paint("Water", P::Hex(0x2E86C1)),
            {0.0f, 0.01f, (from + to) * 0.5f});
}

void BuildStart(GameObject& root) {
  GameObject* line = GameObject::Create("StartLine", &root);
  const MaterialRef dark = P::Paint("Checker", P::Hex(0x1E1E1E)), light = P::LinePaint();
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 14; ++i)
      P::Visual(*line, "Square", P::Box({0.5f, 0.01f, 0.5f}), (i + row) % 2 ? dark : light,
                {-3.25f + 0.5f * static_cast<float>(i), 0.025f, 8.0f + 0.5f * static_cast<float>(row)});
}

void BuildFinish(GameObject& root) {
  GameObject* place = GameObject::Create("Place", &root);
  const float w = S::kPlaceWidth, len = S::kPlaceTo - S::kPlaceFrom, mid = (S::kPlaceFrom + S::kPlaceTo) * 0.5f;
  place->transform().set_localPosition({0.0f, 0.022f, mid});
  auto glow = P::PlaceGlow("PlaceGlow");
  P::Visual(*place, "Floor", P::Box({w, 0.01f, len}), glow, glm::vec3(0.0f));
  for (float side : {-1.0f, 1.0f})
    P::Visual(*place, "Line", P::Box({0.14f, 0.01f, len}), P::LinePaint(), {side * w * 0.5f, 0.0f, 0.0f});
  P::Visual(*place, "Line", P::Box({w + 0.14f, 0.01f, 0.14f}), P::LinePaint(), {0.0f, 0.0f, -len * 0.5f});
  P::PulseFloor(*place, "PlacePulse");

  // Cones mark the mouth of the place.
  GameObject* cones = GameObject::Create("Cones", &root);
  int i = 0;
  for (float side : {-1.0f, 1.0f}) {
    ObstacleDesc d;
    d.kind = "cone";
    d.pos = {side * (w * 0.5f + 0.7f), 0.0f, S::kPlaceFrom};
    d.tag = "Obstacle";
    P::Obstacle(*cones, d, i++);
  }

  // The target: a buffer at the back of the place; touching it means the car is in.
  GameObject* target = GameObject::Create("Target", &root);
  target->set_tag("Target");
  target->transform().set_localPosition({0.0f, 0.0f, S::kPlaceTo + S::kTargetDepth * 0.5f + 0.2f});
  const glm::vec3 size{w - 0.6f, 1.0f, S::kTargetDepth};
  P::Visual(*target, "Mesh", P::Box(size), P::Paint("TargetBuffer", P::Hex(0x2E7D32)), {0.0f, 0.5f, 0.0f});
  P::Visual(*target, "Face", P::Box({size.x, 0.3f, 0.04f}), P::LinePaint(), {0.0f, 0.75f, -size.z * 0.5f - 0.02f});
  P::Solid(*target, size, {0.0f, 0.5f, 0.0f});

  // Low over the place, as in the car parks, so from the chase view it stands over the place
  // below the HUD's top row rather than at the top of the screen.
  P::PlaceArrow(root, {0.0f, 2.0f, mid}, "Course");
}

}  // namespace

// ---- Build ----

std::string CoursePieceBuilder::Path(int number) {
  return number >= 10 ? "_PrefabCustomLevelShapes\\CustomShape_10"
                      : "_PrefabCustomLevelShapes\\CustomShape_0" + std::to_string(number);
}

void CoursePieceBuilder::Build(int number, GameObject& root) {
  using F = PieceShape::Feature;
  const PieceShape& p = S::Get(number);
  const Frame f = FrameOf(p);

  GameObject* exit = GameObject::Create("Exit", &root);  // child 0
  exit->transform().set_localPosition(p.exitPos);
  exit->transform().set_localRotation(P::Yaw(p.exitYaw));

  GameObject* road = GameObject::Create("Road", &root);
  BuildRoad(p, f, *road);
  if (p.feature == F::Ramp) BuildDeck(p, *road, S::kRoadHalfWidth);
  if (p.feature == F::Bridge) BuildDeck(p, *road, S::kBridgeHalfWidth);

  GameObject* kerbs = GameObject::Create("Kerbs", &root);
  if (p.feature != F::Bridge) {
    const float off = S::kRoadHalfWidth + S::kKerbWidth * 0.5f;
    KerbSide(p, f, *kerbs, -off, 0.0f, p.length);
    KerbSide(p, f, *kerbs, off, 0.0f, p.length);
  }
  switch (p.feature) {
    case F::Start:
      CrossKerb(*kerbs, S::kKerbWidth * 0.5f);
      BuildStart(root);
      break;
    case F::Gate: BuildGate(root); break;
    case F::Slalom: BuildCones(root); break;
    case F::Bridge: BuildRailings(p, root); break;
    case F::Finish:
      CrossKerb(*kerbs, p.length - S::kKerbWidth * 0.5f);
      BuildFinish(root);
      break;
    default: break;
  }

  auto* piece = root.AddComponent<CoursePiece>();
  piece->number = number;
  piece->roadLine = p.roadLine;
  piece->driveLine = p.driveLine;
  piece->halfWidth = S::kHalfWidth;
  if (number >= 0 && number < S::kPieces) root.AddComponent<PatchHandler>();
}

void CoursePieceBuilder::RegisterAll() {
  for (int n = 0; n <= S::kFinish; ++n)
    Resources::Register(Path(n), [n](GameObject& root) { Build(n, root); });
}

}  // namespace parkade
