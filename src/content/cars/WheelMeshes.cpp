#include "content/cars/WheelMeshes.h"

#include <array>
#include <cmath>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "content/cars/MeshKit.h"
#include "platform/render/RimDesigns.h"

namespace parkade {

namespace {

using meshkit::Quad;
using meshkit::Tri;

constexpr int kSegments = 28;
constexpr float kFace = 0.44f;  // the rim's outer face, a little inside the tyre's wall

// Texture coordinates of a point on the rim's face: the design's disc is painted to the
// texture's full width, its lip at 0.84..0.92 of the radius.
glm::vec2 RimUv(float x, float z) { return glm::vec2(0.5f) + glm::vec2(x, z) * (0.45f / WheelMeshes::kRimRadius); }

MeshVertex At(float r, float a, float y, glm::vec3 n) {
  const float x = r * std::cos(a), z = r * std::sin(a);
  return {{x, y, z}, n, RimUv(x, z)};
}

// A surface of revolution about +Y through the profile points (radius, height); normals point
// away from `inside` (a point of the profile plane).
void Lathe(Mesh& m, const std::vector<glm::vec2>& profile, glm::vec2 inside, int segments = kSegments) {
  for (int s = 0; s < segments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / static_cast<float>(segments);
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
      const glm::vec2 p = profile[k], q = profile[k + 1];
      glm::vec2 n2(q.y - p.y, p.x - q.x);
      if (glm::dot(n2, 0.5f * (p + q) - inside) < 0.0f) n2 = -n2;
      n2 = glm::normalize(n2);
      auto v = [&](glm::vec2 pt, float a) {
        const glm::vec3 n(n2.x * std::cos(a), n2.y, n2.x * std::sin(a));
        return MeshVertex{{pt.x * std::cos(a), pt.y, pt.x * std::sin(a)}, n, {a / glm::two_pi<float>(), pt.y + 0.5f}};
      };
      Quad(m, v(p, a0), v(q, a0), v(q, a1), v(p, a1));
    }
  }
}

void Disc(Mesh& m, float r, float y, float facing) {
  const glm::vec3 n(0.0f, facing, 0.0f);
  const MeshVertex c{{0.0f, y, 0.0f}, n, RimUv(0.0f, 0.0f)};
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = glm::two_pi<float>() * static_cast<float>(s) / kSegments;
    const float a1 = glm::two_pi<float>() * static_cast<float>(s + 1) / kSegments;
    Tri(m, c, At(r, a0, y, n), At(r, a1, y, n));
  }
}

// One spoke: a raised strip from the hub to the lip, following the design's angle and taper.
void Spoke(Mesh& m, const RimDesign& d, float angle) {
  constexpr int kSteps = 5;
  const float r0 = 0.12f * WheelMeshes::kRimRadius, r1 = 0.9f * WheelMeshes::kRimRadius;
  std::array<MeshVertex, kSteps + 1> left{}, right{}, leftLow{}, rightLow{};
  for (int i = 0; i <= kSteps; ++i) {
    const float r = glm::mix(r0, r1, static_cast<float>(i) / kSteps);
    const float rt = r / WheelMeshes::kRimRadius * 0.92f;  // the texture's radius
    const float a = angle - (d.twisted ? RimDesigns::kTwist * rt : 0.0f);
    // As wide as the painted spoke, but never thinner than a few millimetres.
    const float half = std::max(0.5f * d.spokeWidth * (1.0f - 0.45f * rt), 0.012f / r);
    const float y = kFace - 0.02f + 0.03f * (1.0f - rt);  // the hub stands proud
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    left[i] = At(r, a - half, y, up);
    right[i] = At(r, a + half, y, up);
    const glm::vec3 outL(-std::sin(a - half), 0.0f, std::cos(a - half));
    leftLow[i] = At(r, a - half, y - 0.16f, -outL);
    rightLow[i] = At(r, a + half, y - 0.16f, outL);
  }
  for (int i = 0; i < kSteps; ++i) {
    Quad(m, left[i], right[i], right[i + 1], left[i + 1]);
    MeshVertex l0 = left[i], l1 = left[i + 1], r0v = right[i], r1v = right[i + 1];
    l0.normal = leftLow[i].normal;
    l1.normal = leftLow[i + 1].normal;
    r0v.normal = rightLow[i].normal;
    r1v.normal = rightLow[i + 1].normal;
    Quad(m, l0, l1, leftLow[i + 1], leftLow[i]);
    Quad(m, r0v, r1v, rightLow[i + 1], rightLow[i]);
  }
}

MeshRef BuildRim(int index) {
  const RimDesign& d = RimDesigns::Get(index);
  auto m = std::make_shared<Mesh>();
  m->name = "Rim " + std::to_string(index);
  const float R = WheelMeshes::kRimRadius;
  // The lip and the barrel inside it, seen through the gaps between the spokes.
  Lathe(*m, {{R * 0.89f, kFace}, {R, kFace + 0.02f}, {R * 1.04f, kFace - 0.03f}}, {R * 0.9f, 0.0f});
  Lathe(*m, {{R * 0.89f, kFace}, {R * 0.89f, -0.3f}}, {R * 1.5f, 0.0f});
  const float sector = glm::two_pi<float>() / static_cast<float>(d.spokes);
  for (int k = 0; k < d.spokes; ++k) Spoke(*m, d, sector * static_cast<float>(k));
  // The hub cap.
  Lathe(*m, {{0.15f * R, kFace + 0.02f}, {0.15f * R, kFace - 0.12f}}, {0.0f, 0.0f});
  Disc(*m, 0.15f * R, kFace + 0.02f, 1.0f);
  m->Touch();
  return m;
}

}  // namespace

MeshRef WheelMeshes::Tyre() {
  static const MeshRef tyre = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Tyre";
    Lathe(*m, {{kRimRadius * 1.02f, 0.44f}, {0.42f, 0.5f}, {0.485f, 0.45f}, {0.5f, 0.34f}, {0.5f, -0.34f},
               {0.485f, -0.45f}, {0.42f, -0.5f}, {kRimRadius * 1.02f, -0.44f}},
          {0.42f, 0.0f});
    m->Touch();
    return m;
  }();
  return tyre;
}

MeshRef WheelMeshes::ShadowStandIn() {
  static const MeshRef standIn = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Wheel Shadow";
    // The tyre's outline with its faces closed over the rim. Sixteen sides: on the ground a
    // corner lies a few millimetres inside the tyre's, under a texel of the sun's map.
    Lathe(*m, {{0.0f, 0.5f}, {0.45f, 0.5f}, {0.5f, 0.4f}, {0.5f, -0.4f}, {0.45f, -0.5f}, {0.0f, -0.5f}}, {0.0f, 0.0f}, 16);
    m->Touch();
    return m;
  }();
  return standIn;
}

void WheelMeshes::CastAsOne(MeshRenderer& tyre, MeshRenderer& rim, MeshRenderer& rimBack) {
  tyre.shadowMesh = ShadowStandIn();
  rim.castShadows = false;
  rimBack.castShadows = false;
}

MeshRef WheelMeshes::Rim(int design) {
  static std::array<MeshRef, RimDesigns::kCount> rims;
  MeshRef& slot = rims[static_cast<std::size_t>(glm::clamp(design, 0, RimDesigns::kCount - 1))];
  if (!slot) slot = BuildRim(design);
  return slot;
}

MeshRef WheelMeshes::RimBack() {
  static const MeshRef back = [] {
    auto m = std::make_shared<Mesh>();
    m->name = "Rim Back";
    Disc(*m, kRimRadius * 0.9f, kFace - 0.22f, 1.0f);
    m->Touch();
    return m;
  }();
  return back;
}

}  // namespace parkade
