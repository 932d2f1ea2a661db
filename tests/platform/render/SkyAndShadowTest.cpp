#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <functional>
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShadowMapKey.h"
#include "platform/render/ShadowMapMovers.h"
#include "platform/render/ShadowMapRegion.h"
#include "platform/render/SkyRenderer.h"

namespace parkade::test {
namespace {

glm::mat4 ViewProjection(glm::vec3 eye, glm::vec3 target, float farClip = 600.0f) {
  return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, farClip) *
         glm::lookAt(eye, target, glm::vec3(0, 1, 0));
}

template <class Points>
float MinY(const Points& p) {
  float y = 2;
  for (auto v : p) y = std::min(y, v.y);
  return y;
}

TEST(Sky, OnlyTheScreenAboveTheHorizonIsDrawn) {
  const glm::vec3 eye(0, 3, 0);
  // Looking level: the horizon runs across the middle of the screen.
  auto level = SkyRenderer::AboveHorizon(ViewProjection(eye, eye + glm::vec3(0, 0, 1)), eye);
  ASSERT_EQ(level.size(), 4u);
  EXPECT_NEAR(MinY(level), 0.0f, 1e-4f);
  // Looking down at the car: the horizon is near the top, so the sky is a thin strip.
  auto down = SkyRenderer::AboveHorizon(ViewProjection(eye, eye + glm::vec3(0, -0.4f, 1)), eye);
  ASSERT_EQ(down.size(), 4u);
  EXPECT_GT(MinY(down), 0.5f);
  // Straight down: no sky at all; straight-ish up: all sky.
  EXPECT_TRUE(SkyRenderer::AboveHorizon(ViewProjection(eye, eye + glm::vec3(0, -1, 0.01f)), eye).empty());
  auto up = SkyRenderer::AboveHorizon(ViewProjection(eye, eye + glm::vec3(0, 1, 0.2f)), eye);
  EXPECT_EQ(up.size(), 4u);
  EXPECT_NEAR(MinY(up), -1.0f, 1e-5f);
}

TEST(Sky, ARolledCameraGetsASlantedHorizon) {
  const glm::vec3 eye(0, 3, 0);
  const glm::mat4 vp = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 600.0f) *
                       glm::lookAt(eye, eye + glm::vec3(0, 0, 1), glm::normalize(glm::vec3(0.3f, 1, 0)));
  auto p = SkyRenderer::AboveHorizon(vp, eye);
  EXPECT_GE(p.size(), 3u);
  EXPECT_LE(p.size(), 5u);
  for (auto v : p) {
    EXPECT_GE(v.x, -1.0f - 1e-5f);
    EXPECT_LE(v.y, 1.0f + 1e-5f);
  }
}

// Every point the main camera sees within the shadow distance lies inside the sun's map,
// with room in front for the casters between it and the sun.
TEST(ShadowFit, CoversTheCamerasNearViewWhereverTheSunIs) {
  const glm::vec3 eye(4, 5, -12), target(0, 0, 10);
  const glm::mat4 slice = ViewProjection(eye, target, 50.0f);
  const glm::mat4 inv = glm::inverse(slice);
  for (glm::vec3 sun : {glm::vec3(0.3f, -0.8f, 0.5f), glm::vec3(0, -1, 0), glm::vec3(-1, -0.2f, 0)}) {
    const ShadowView sv = ShadowMap::Fit(sun, slice, 1024);
    for (int i = 0; i < 8; ++i) {
      const glm::vec4 w = inv * glm::vec4(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1, 1);
      const glm::vec4 s = sv.viewProjection * glm::vec4(glm::vec3(w) / w.w, 1.0f);
      EXPECT_LE(std::fabs(s.x), 1.0f) << "corner " << i;
      EXPECT_LE(std::fabs(s.y), 1.0f) << "corner " << i;
      EXPECT_GT(s.z, -0.6f) << "casters up to 120 m towards the sun still fit in front";
      EXPECT_LT(s.z, 1.0f);
    }
  }
}

// A fixed region (the showroom's turntable) lies wholly in the map, whatever the sun.
TEST(ShadowFit, AFixedSphereLiesInsideTheMap) {
  const glm::vec3 centre(0, 1, 0);
  const float radius = 4.5f;
  for (glm::vec3 sun : {glm::vec3(0.3f, -0.8f, 0.5f), glm::vec3(0, -1, 0), glm::vec3(-1, -0.2f, 0)}) {
    const ShadowView sv = ShadowMap::FitSphere(sun, centre, radius, 1024);
    for (glm::vec3 d : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 1, 0), glm::vec3(0, -1, 0),
                        glm::vec3(0, 0, 1), glm::vec3(0, 0, -1), glm::normalize(glm::vec3(1, 1, -1))}) {
      const glm::vec4 s = sv.viewProjection * glm::vec4(centre + d * radius, 1.0f);
      // The centre snaps to whole texels, so an edge point may sit a texel past the sphere.
      EXPECT_LE(std::fabs(s.x), 1.0f + 2.0f / 1024.0f) << sun.x << " " << d.x << d.y << d.z;
      EXPECT_LE(std::fabs(s.y), 1.0f + 2.0f / 1024.0f) << sun.x << " " << d.x << d.y << d.z;
      EXPECT_GT(s.z, -1.0f);
      EXPECT_LT(s.z, 1.0f);
    }
  }
}

TEST(ShadowFit, SmallCameraMovesLeaveTheMapOnWholeTexels) {
  const glm::vec3 sun(0.3f, -0.8f, 0.5f);
  const ShadowView a = ShadowMap::Fit(sun, ViewProjection({0, 5, 0}, {0, 0, 10}, 50), 1024);
  const ShadowView b = ShadowMap::Fit(sun, ViewProjection({0.013f, 5, 0.007f}, {0.013f, 0, 10.007f}, 50), 1024);
  ASSERT_FLOAT_EQ(a.radius, b.radius);
  // A fixed world point lands on the map at positions that differ by whole texels.
  const glm::vec4 pa = a.viewProjection * glm::vec4(3, 0, 7, 1), pb = b.viewProjection * glm::vec4(3, 0, 7, 1);
  const float texels = (pa.x - pb.x) * 512.0f;
  EXPECT_NEAR(texels, std::round(texels), 1e-2f);
}

// The shadow map is drawn again whenever what it shows could differ, and only then.
TEST(ShadowMapKey, TheMapIsKeptOnlyWhileTheSunsViewAndEveryCasterStayAsTheyWere) {
  const glm::mat4 sun = glm::ortho(-20.0f, 20.0f, -20.0f, 20.0f, 0.0f, 100.0f);
  auto body = std::make_shared<Mesh>(), wheel = std::make_shared<Mesh>();
  DrawItem car{body, nullptr, glm::translate(glm::mat4(1.0f), {0, 0.5f, 0})};
  DrawItem tyre{wheel, nullptr, glm::translate(glm::mat4(1.0f), {1, 0.3f, 1})};
  struct Case {
    const char* what;
    std::function<void()> change;  // after a first drawing of {car, tyre} under `sun`, 1024 texels
    glm::mat4 view;
    int size;
    bool kept;
  };
  std::vector<const DrawItem*> casters;
  const Case cases[] = {
      {"nothing changed", [] {}, sun, 1024, true},
      {"the camera moved the sun's fitted view", [] {}, glm::translate(sun, {0.04f, 0, 0}), 1024, false},
      {"the map was made another size", [] {}, sun, 2048, false},
      {"a caster moved", [&] { car.model = glm::translate(car.model, {0, 0, 0.01f}); }, sun, 1024, false},
      {"a caster's mesh was rebuilt", [&] { body->Touch(); }, sun, 1024, false},
      {"a caster left", [&] { casters.pop_back(); }, sun, 1024, false},
      {"the casters came in another order", [&] { std::swap(casters[0], casters[1]); }, sun, 1024, false},
  };
  for (const Case& c : cases) {
    ShadowMapKey key;
    car.model = glm::translate(glm::mat4(1.0f), {0, 0.5f, 0});
    casters = {&car, &tyre};
    ASSERT_FALSE(key.Unchanged(sun, 1024, casters)) << c.what << ": the first map is always drawn";
    c.change();
    EXPECT_EQ(key.Unchanged(c.view, c.size, casters), c.kept) << c.what;
    EXPECT_TRUE(key.Unchanged(c.view, c.size, casters)) << c.what << ": then kept while it stays so";
  }
}


// A car park's kept view holds every caster's box, the square turned or not, whatever the sun;
// the margin the depth range leaves past the deepest caster takes the ground its shadow falls on.
TEST(ShadowFit, AKeptBoxLiesInsideTheMapWhateverTheSun) {
  struct Box {
    glm::vec3 min, max;
  };
  const Box boxes[] = {{{-27, 0, -44}, {26, 8.5f, 45}}, {{-3, 0, -3}, {3, 2, 3}}, {{0, 0, 0}, {80, 1, 4}}};
  for (glm::vec3 sun : {glm::vec3(-0.44f, -0.64f, 0.63f), glm::vec3(0, -1, 0), glm::vec3(-1, -0.2f, 0.1f)})
    for (const Box& b : boxes) {
      const ShadowView sv = ShadowMap::FitBox(sun, b.min, b.max, 1024);
      for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? b.max.x : b.min.x, i & 2 ? b.max.y : b.min.y, i & 4 ? b.max.z : b.min.z);
        const glm::vec4 s = sv.viewProjection * glm::vec4(corner, 1.0f);
        EXPECT_LE(std::fabs(s.x), 1.0f) << "sun " << sun.x << ", box " << b.max.x << ", corner " << i;
        EXPECT_LE(std::fabs(s.y), 1.0f) << "sun " << sun.x << ", box " << b.max.x << ", corner " << i;
        EXPECT_GT(s.z, -1.0f);
        EXPECT_LT(s.z, 1.0f);
      }
      // The ground 10 m past the box along the sun still lies inside the depth range.
      const glm::vec4 past = sv.viewProjection * glm::vec4(b.max + glm::normalize(sun) * 10.0f, 1.0f);
      EXPECT_LT(past.z, 1.0f) << "sun " << sun.x << ", box " << b.max.x;
    }
}

// The square round a long box seen slanted is turned to fit it: no wider than the sphere
// round the box, and narrower than half the box's long side plus its slanted height.
TEST(ShadowFit, AKeptSquareIsTurnedToTheBoxsOutline) {
  const glm::vec3 sun(-0.44f, -0.64f, 0.63f), min(-27, 0, -44), max(26, 8.5f, 45);
  const ShadowView sv = ShadowMap::FitBox(sun, min, max, 1024);
  EXPECT_LT(sv.radius, 0.8f * 0.5f * glm::length(max - min));
  EXPECT_LT(sv.radius, 43.0f);
}

TEST(ShadowMapTexels, ARectHoldsTheBoxsTexelsAndMergesWhatOverlaps) {
  const glm::mat4 sun = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 0.0f, 50.0f) *
                        glm::lookAt(glm::vec3(0, 20, 0), glm::vec3(0), glm::vec3(0, 0, 1));
  // 1024 texels over 20 m: a 2 m box at the centre covers about 102 texels each way.
  const glm::ivec4 r = ShadowMap::TexelRect(sun, {-1, 0, -1}, {1, 1, 1}, 1024);
  EXPECT_LE(r.x, 461);
  EXPECT_GE(r.x + r.z, 563);
  EXPECT_LE(r.z, 106) << "no more than a texel or two round it";
  EXPECT_EQ(ShadowMap::TexelRect(sun, {30, 0, 0}, {31, 1, 1}, 1024).z, 0) << "a box off the map covers nothing";
  // Half a box past the edge: its metre on the map, 51 texels, and one texel of filter room.
  const glm::ivec4 edge = ShadowMap::TexelRect(sun, {9, 0, 0}, {12, 1, 1}, 1024);
  EXPECT_TRUE(edge.x == 0 || edge.x + edge.z == 1024) << "clipped at the map's edge";
  EXPECT_LE(edge.z, 54);

  struct Case {
    const char* what;
    std::vector<glm::ivec4> add;
    std::vector<glm::ivec4> want;
  };
  const Case cases[] = {
      {"apart", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
      {"overlapping", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
      {"touching edges stay apart", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
      {"one joining two", {{0, 0, 4, 4}, {10, 0, 4, 4}, {2, 1, 10, 2}}, {{0, 0, 14, 4}}},
      {"empty", {{3, 3, 0, 8}}, {}},
  };
  for (const Case& c : cases) {
    std::vector<glm::ivec4> rects;
    for (const glm::ivec4& a : c.add) ShadowMap::AddRect(rects, a);
    EXPECT_EQ(rects, c.want) << c.what;
  }
}

// The kept view stays while the set does, so the still casters' map is drawn once a level.
TEST(ShadowMapRegion, TheViewIsKeptWhileTheSetStaysAndFittedAgainWhenItChanges) {
  const glm::vec3 sun(-0.44f, -0.64f, 0.63f), lo(-20, 0, -30), hi(20, 6, 30);
  const float following = 40.0f;
  struct Case {
    const char* what;
    glm::vec3 lo, hi, sun;
    bool refitted;
  };
  const Case cases[] = {
      {"the same set", lo, hi, sun, false},
      {"a car by the fence, inside the margin", lo, hi + glm::vec3(3, 0, 0), sun, false},
      {"a car past the margin", lo, hi + glm::vec3(6, 0, 0), sun, true},
      {"a smaller next level", lo * 0.5f, hi * 0.5f, sun, true},
      {"the sun moved", lo, hi, glm::vec3(0.3f, -0.8f, 0.5f), true},
  };
  for (const Case& c : cases) {
    ShadowMapRegion region;
    ASSERT_TRUE(region.Update(lo, hi, sun, 1024, following));
    ASSERT_TRUE(region.refitted()) << "the first frame fits the view";
    const ShadowView first = region.view();
    EXPECT_TRUE(region.Update(c.lo, c.hi, c.sun, 1024, following)) << c.what;
    EXPECT_EQ(region.refitted(), c.refitted) << c.what;
    EXPECT_EQ(region.view().viewProjection == first.viewProjection, !c.refitted) << c.what;
  }
  ShadowMapRegion city;
  EXPECT_FALSE(city.Update({-400, 0, -400}, {400, 30, 400}, sun, 1024, following))
      << "a set far wider than the camera's map follows the camera";
}

// A set wider than the camera's square gets a larger map with texels as fine; a small one
// keeps the camera's size.
TEST(ShadowMapRegion, TheKeptMapIsAsSharpAsTheCamerasUpToTwiceItsSide) {
  const glm::vec3 sun(-0.44f, -0.64f, 0.63f);
  const float following = 40.0f;
  struct Case {
    const char* what;
    glm::vec3 lo, hi;
    int smallest, largest;
  };
  const Case cases[] = {
      {"a small yard", {-10, 0, -10}, {10, 4, 10}, 1024, 1024},
      {"a long car park", {-27, 0, -44}, {26, 8.5f, 45}, 1088, 1280},
      {"a wide car park", {-45, 0, -60}, {45, 8.5f, 60}, 1408, 2048},
  };
  for (const Case& c : cases) {
    ShadowMapRegion region;
    ASSERT_TRUE(region.Update(c.lo, c.hi, sun, 1024, following)) << c.what;
    EXPECT_GE(region.size(), c.smallest) << c.what;
    EXPECT_LE(region.size(), c.largest) << c.what;
    EXPECT_EQ(region.size() % 64, 0) << c.what;
    EXPECT_LE(region.view().radius / region.size(), following / 1024.0f) << c.what << ": coarser texels";
  }
}

// A caster is drawn each frame only while it moves; standing still it joins the kept map.
TEST(ShadowMapMovers, ACasterMovesFromItsFirstStepUntilItHasStoodStill) {
  auto body = std::make_shared<Mesh>(), wall = std::make_shared<Mesh>();
  MeshRenderer carSource, wallSource;
  DrawItem car{body, nullptr, glm::mat4(1.0f)}, fence{wall, nullptr, glm::mat4(1.0f)};
  car.source = &carSource;
  fence.source = &wallSource;
  const std::vector<const DrawItem*> casters{&car, &fence};
  std::vector<const DrawItem*> still, movers;
  ShadowMapMovers split;
  auto carMoves = [&] {
    split.Split(casters, still, movers);
    EXPECT_EQ(still.size() + movers.size(), 2u);
    return std::find(movers.begin(), movers.end(), &car) != movers.end();
  };
  EXPECT_FALSE(carMoves()) << "seen for the first time: still, drawn with the set";
  car.model = glm::translate(car.model, {0, 0, 0.01f});
  EXPECT_TRUE(carMoves()) << "it moved";
  EXPECT_EQ(movers.size(), 1u) << "the fence stays still";
  for (long f = 1; f < ShadowMapMovers::kStillFrames; ++f) ASSERT_TRUE(carMoves()) << "still for " << f << " frames";
  EXPECT_FALSE(carMoves()) << "still long enough";
  body->Touch();
  EXPECT_TRUE(carMoves()) << "its mesh was rebuilt";
  split.Forget();
  EXPECT_FALSE(carMoves()) << "forgotten: new again";
}

}  // namespace
}  // namespace parkade::test
