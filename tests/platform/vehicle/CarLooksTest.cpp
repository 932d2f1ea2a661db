// The cars' bodies, wheels and lamps as a player sees them: bodies that are closed and sized
// to their colliders, windows where windows go, ten different outlines, spokes that change
// with the rim the garage puts on, and lamps that follow the pedals.
#include <array>
#include <cmath>
#include <map>
#include <set>

#include "VehicleFixture.h"
#include "content/cars/CarBodyBuilder.h"
#include "content/cars/CarLamps.h"
#include "content/cars/CarRimStyle.h"
#include "content/cars/WheelMeshes.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureLibrary.h"

namespace parkade::test {
namespace {

CarBodyDims DimsOf(const CarDesc& s) {
  return {.size = s.size, .clearance = s.clearance, .wheelbase = s.wheelbase, .wheelRadius = s.wheelRadius,
          .wheelCentre = s.wheelRadius};
}

// The volume a closed, outward-facing surface holds (negative when it faces inwards).
float SignedVolume(const Mesh& m) {
  double v = 0.0;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Share of the glass's area whose faces look along `dir`.
float GlassFacing(const Mesh& m, glm::vec3 dir) {
  float along = 0.0f, all = 0.0f;
  for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    const glm::vec3 n = glm::cross(b - a, c - a);
    const float area = glm::length(n);
    all += area;
    if (area > 0.0f && glm::dot(n / area, dir) > 0.4f) along += area;
  }
  return all > 0.0f ? along / all : 0.0f;
}

class CarBodyTest : public ::testing::TestWithParam<int> {};

TEST_P(CarBodyTest, ABodyFacesOutAndFillsItsCollider) {
  const CarDesc& d = CarTemplates::Desc(GetParam());
  const CarBodyMeshes m = CarBodyBuilder(d.shape, DimsOf(d)).Build();
  const float box = d.size.x * d.size.y * d.size.z;
  // A car's body and windows close around a good part of its box, and no more than all of it.
  Mesh shell = *m.body;
  shell.Append(*m.glass, glm::mat4(1.0f));
  const float v = SignedVolume(shell);
  EXPECT_GT(v, 0.3f * box);
  EXPECT_LT(v, 1.0f * box);
  const glm::vec3 lo = m.body->boundsMin(), hi = m.body->boundsMax();
  EXPECT_NEAR(hi.y, d.size.y, 0.06f);           // the roof is the collider's top
  EXPECT_LE(hi.z, d.size.z * 0.5f + 0.01f);     // bumpers end where the collider ends
  EXPECT_GE(lo.z, -d.size.z * 0.5f - 0.01f);
  EXPECT_LE(hi.x, d.size.x * 0.5f + 0.15f);     // only the mirrors stand out
  EXPECT_GE(lo.y, d.clearance - 0.01f);
}

TEST_P(CarBodyTest, WindowsAllRoundAndWheelArchesOverTheWheels) {
  const CarDesc& d = CarTemplates::Desc(GetParam());
  const CarBodyBuilder b(d.shape, DimsOf(d));
  const CarBodyMeshes m = b.Build();
  EXPECT_GT(GlassFacing(*m.glass, {0, 0.3f, 1}), 0.08f) << "windscreen";
  EXPECT_GT(GlassFacing(*m.glass, {0, 0.3f, -1}), 0.03f) << "rear window";
  EXPECT_GT(GlassFacing(*m.glass, {1, 0, 0}), 0.1f) << "right side windows";
  EXPECT_GT(GlassFacing(*m.glass, {-1, 0, 0}), 0.1f) << "left side windows";
  for (float axle : {-d.wheelbase * 0.5f, d.wheelbase * 0.5f})
    EXPECT_GT(b.BottomAt(axle), d.wheelRadius * 1.6f) << "the arch shows most of the wheel";
  EXPECT_FLOAT_EQ(b.BottomAt(0.0f), d.clearance);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, CarBodyTest, ::testing::Range(0, CarTemplates::kCount),
                         [](const auto& info) { return "Car" + std::to_string(info.param + 1); });

TEST(CarOutlineTest, TenOutlinesNoTwoAlike) {
  // The side profile, as shares of each car's own length and height.
  auto profile = [](int i) {
    const CarDesc& d = CarTemplates::Desc(i);
    const CarBodyBuilder b(d.shape, DimsOf(d));
    std::vector<float> p;
    for (int k = 0; k <= 20; ++k) p.push_back(b.TopAt((k / 20.0f - 0.5f) * d.size.z) / d.size.y);
    return p;
  };
  for (int i = 0; i < CarTemplates::kCount; ++i) {
    for (int j = i + 1; j < CarTemplates::kCount; ++j) {
      const auto a = profile(i), b = profile(j);
      float most = 0.0f;
      for (std::size_t k = 0; k < a.size(); ++k) most = std::max(most, std::fabs(a[k] - b[k]));
      EXPECT_GT(most, 0.08f) << CarTemplates::Desc(i).kind << " and " << CarTemplates::Desc(j).kind;
    }
  }
  std::set<std::string> kinds;
  for (int i = 0; i < CarTemplates::kCount; ++i) kinds.insert(CarTemplates::Desc(i).kind);
  EXPECT_EQ(kinds.size(), 10u);
}

TEST(WheelLooksTest, EveryRimDesignHasItsOwnSpokesAndTheGarageSwapsThem) {
  std::set<std::size_t> sizes;
  for (int i = 0; i < 10; ++i) sizes.insert(WheelMeshes::Rim(i)->indices.size());
  EXPECT_GE(sizes.size(), 8u);  // spoke counts differ (two designs share a count of five)

  VehicleFixture f;
  VehicleController& car = f.Spawn(2);
  f.Step();
  MeshRenderer* rim = car.transform().Find("Wheels/WheelFL/Rim")->gameObject().GetComponent<MeshRenderer>();
  ASSERT_NE(rim, nullptr);
  EXPECT_EQ(rim->mesh, WheelMeshes::Rim(0));
  CarTemplates::RimMaterial(2)->mainTexture = TextureLibrary::Rim(7);
  f.Step();
  EXPECT_EQ(rim->mesh, WheelMeshes::Rim(7));
  EXPECT_EQ(CarRimStyle::DesignOf(TextureLibrary::Rim(7).get()), 7);
  CarTemplates::RimMaterial(2)->mainTexture = nullptr;
  f.Step();
  EXPECT_EQ(rim->mesh, WheelMeshes::Rim(0));
}

// The sun's map takes the wheel as one plain solid: it must be closed (the map keeps only
// faces turned to the sun, so a gap lets light through the wheel) and as big as the tyre, and
// the rim inside must not cast as well.
TEST(WheelLooksTest, TheWheelCastsOneClosedStandInAsBigAsItsTyre) {
  const MeshRef standIn = WheelMeshes::ShadowStandIn(), tyre = WheelMeshes::Tyre();
  // Each edge, by its corners' places to a tenth of a millimetre, must border two triangles
  // that run along it in opposite directions.
  using Edge = std::array<int, 6>;
  std::map<Edge, int> edges;
  auto at = [&](std::uint32_t i) { return glm::ivec3(glm::round(standIn->vertices[i].position * 1e4f)); };
  for (std::size_t t = 0; t + 2 < standIn->indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      const glm::ivec3 a = at(standIn->indices[t + k]), b = at(standIn->indices[t + (k + 1) % 3]);
      ++edges[{a.x, a.y, a.z, b.x, b.y, b.z}];
    }
  for (const auto& [e, n] : edges) {
    EXPECT_EQ(n, 1) << "an edge run twice the same way";
    EXPECT_EQ(edges.count({e[3], e[4], e[5], e[0], e[1], e[2]}), 1u) << "an open edge";
  }
  EXPECT_GT(SignedVolume(*standIn), 0.0f) << "faces outwards";
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(standIn->boundsMin()[axis], tyre->boundsMin()[axis], 2e-3f);
    EXPECT_NEAR(standIn->boundsMax()[axis], tyre->boundsMax()[axis], 2e-3f);
  }

  VehicleFixture f;
  VehicleController& car = f.Spawn(0);
  f.Step();
  auto part = [&](const char* path) {
    return car.transform().Find(std::string("Wheels/WheelFL/") + path)->gameObject().GetComponent<MeshRenderer>();
  };
  EXPECT_EQ(part("Tyre")->shadowMesh, standIn);
  EXPECT_TRUE(part("Tyre")->castShadows);
  EXPECT_FALSE(part("Rim")->castShadows);
  EXPECT_FALSE(part("RimBack")->castShadows);
}

TEST(CarLampsTest, BrakeLampsGlowWhileBrakingAndReverseLampsInReverse) {
  VehicleFixture f;
  VehicleController& other = f.Spawn(0, {10, 0, 0});
  other.set_acceptsInput(false);
  VehicleController& car = f.Spawn(0);  // the player's: the last car spawned
  auto* lamps = car.gameObject().GetComponent<CarLamps>();
  ASSERT_NE(lamps, nullptr);
  f.Seconds(0.5f);
  const glm::vec3 dim = lamps->tail[0]->material->emission;
  EXPECT_FALSE(lamps->braking());
  f.Hold(1.0f, 0.0f);
  f.Seconds(2.0f);
  f.Hold(0.0f, 0.0f, 1.0f);
  f.Step(3);
  EXPECT_TRUE(lamps->braking());
  EXPECT_GT(lamps->tail[0]->material->emission.r, dim.r * 2.0f);
  // The other car's lamps are its own and stay dim.
  EXPECT_EQ(other.gameObject().GetComponent<CarLamps>()->tail[0]->material->emission, dim);
  EXPECT_EQ(lamps->reverse[0]->material->emission, glm::vec3(0.0f));
  // Stopped, in reverse, backing up on the gas: reverse lamps, no brake lamps.
  f.Seconds(3.0f);
  car.ShiftDown();
  f.Hold(1.0f, 0.0f);
  f.Seconds(1.0f);
  EXPECT_TRUE(lamps->reversing());
  EXPECT_FALSE(lamps->braking());
  EXPECT_GT(lamps->reverse[0]->material->emission.r, 0.5f);
}

}  // namespace
}  // namespace parkade::test
