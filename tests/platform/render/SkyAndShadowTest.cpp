#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <functional>
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/ShadowMap.h"
#include "platform/render/ShadowMapKey.h"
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

}  // namespace
}  // namespace parkade::test
