// The sun's map kept over a small set: the still casters drawn once, the moving ones each
// frame over a copy. Drawn through the GL renderer and read back; needs a display (the test
// script runs under xvfb-run), skipped without one.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ShadowMapMovers.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "support/RenderFixture.h"

namespace parkade::test {
namespace {

namespace fs = std::filesystem;

// A light grey ground under a sun shining down and towards +x, seen from above and the -z
// side; boxes a metre wide and two high standing on it throw their shadows along +x.
class KeptShadow : public RenderFixture {
 protected:
  static constexpr glm::ivec2 kSize{320, 180};

  void SetUp() override {
    RenderFixture::SetUp();
    if (IsSkipped()) return;
    GameObject* ground = Box("Ground", {0, 0, 0});
    ground->transform().set_position({0, -0.05f, 0});
    ground->transform().set_localScale({40, 0.1f, 40});
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    ground->GetComponent<MeshRenderer>()->material->color = {0.8f, 0.8f, 0.8f, 1};
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().set_localEulerAngles({60, 90, 0});
    sun->AddComponent<Light>();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->transform().set_position({0, 7, -7});
    cam->transform().LookAt({0, 0, 0});
    camera = cam->AddComponent<Camera>();
    // The first picture opens the GL context.
    const fs::path file = fs::temp_directory_path() / ("parkade-kept-" + std::to_string(::getpid()) + ".png");
    render->Screenshot(file.string(), kSize);
    std::error_code ec;
    fs::remove(file, ec);
  }
  GameObject* Box(const char* name, glm::vec3 standingAt) {
    GameObject* g = GameObject::Create(name);
    g->transform().set_position(standingAt + glm::vec3(0, 1, 0));
    g->transform().set_localScale({1, 2, 1});
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = Mesh::Box();
    r->material = Material::Create(name, {0.2f, 0.4f, 0.9f, 1});
    return g;
  }
  // One frame, read back (rows from the top, RGBA).
  std::vector<std::uint8_t> Frame() {
    RenderTarget target(kSize);
    render->gl()->Render(kSize, target.framebuffer());
    return target.ReadPixels();
  }
  // How bright the picture is where a world point on the ground lands.
  float Luminance(const std::vector<std::uint8_t>& img, glm::vec3 p) const {
    const glm::vec4 c = camera->ProjectionMatrix(float(kSize.x) / float(kSize.y)) * camera->ViewMatrix() * glm::vec4(p, 1);
    const glm::vec2 ndc = glm::vec2(c) / c.w;
    const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * kSize.x), y = static_cast<int>((0.5f - ndc.y * 0.5f) * kSize.y);
    const std::size_t i = (static_cast<std::size_t>(y) * kSize.x + x) * 4;
    return 0.3f * img[i] + 0.6f * img[i + 1] + 0.1f * img[i + 2];
  }
  // Whether the ground beside a box standing at `at`, on its side away from the sun, is in shade.
  bool Shaded(const std::vector<std::uint8_t>& img, glm::vec3 at) const {
    return Luminance(img, at + glm::vec3(0.75f, 0, 0)) < 0.7f * Luminance(img, {-7, 0, -4});
  }
  int casters() { return render->gl()->stats().shadowCasters; }

  Camera* camera = nullptr;
};

int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
  int n = 0;
  for (std::size_t i = 0; i < a.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

// A car driving by leaves no shadow behind: the picture while it moves (its old texels put
// back from the still map, it drawn anew) is the picture of the whole set drawn afresh.
TEST_F(KeptShadow, AMovingCarsOldShadowDoesNotStayBehind) {
  Box("Parked", {-4, 0, 0});
  GameObject* car = Box("Car", {0, 0, -1.5f});
  Frame();
  for (float z : {0.0f, 1.5f}) {  // the first step makes it a mover
    car->transform().set_position({0, 1, z});
    const auto moving = Frame();
    EXPECT_TRUE(Shaded(moving, {0, 0, z})) << "the car's shadow is where it is, at z " << z;
    EXPECT_TRUE(Shaded(moving, {-4, 0, 0})) << "the parked box keeps its shadow";
  }
  EXPECT_EQ(casters(), 1) << "only the car is drawn into the map while the set stays";
  const auto moving = Frame();
  for (long f = 0; f <= ShadowMapMovers::kStillFrames; ++f) Frame();  // the car stands still
  const auto afresh = Frame();
  EXPECT_EQ(Differing(moving, afresh), 0) << "pixels differ from the set drawn afresh";
  EXPECT_FALSE(Shaded(afresh, {0, 0, 0})) << "where the car stood a step ago";
}

// The next level's set is still from its first frame: laid out anew (here the same boxes
// carried 30 m off at once) it goes into the kept map, nothing is drawn each frame.
TEST_F(KeptShadow, ASetLaidOutAnewIsStillFromItsFirstFrame) {
  GameObject* a = Box("A", {-4, 0, 0});
  GameObject* b = Box("B", {0, 0, 0});
  Frame();
  Frame();
  ASSERT_EQ(casters(), 0) << "the first set stands still";
  a->transform().set_position({-4, 1, 30});
  b->transform().set_position({0, 1, 30});
  Frame();
  Frame();
  EXPECT_EQ(casters(), 0) << "the new set's boxes are drawn each frame as movers";
}

// The still casters' map is drawn again as soon as one of them moves, appears or goes.
TEST_F(KeptShadow, TheStillMapFollowsEveryChangeOfTheStillSet) {
  GameObject* a = Box("A", {-4, 0, 0});
  GameObject* b = Box("B", {0, 0, 0});
  GameObject* c = Box("C", {4, 0, 0});
  c->SetActive(false);
  Frame();
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<glm::vec3> shaded, lit;  // beside boxes standing there
  };
  const Step steps[] = {
      {"A was pushed", [&] { a->transform().set_position({-4, 1, 2}); }, {{-4, 0, 2}, {0, 0, 0}}, {{-4, 0, 0}}},
      {"C appeared", [&] { c->SetActive(true); }, {{4, 0, 0}, {0, 0, 0}}, {}},
      {"B went", [&] { b->SetActive(false); }, {{4, 0, 0}}, {{0, 0, 0}}},
  };
  for (const Step& s : steps) {
    s.change();
    const auto img = Frame();
    for (glm::vec3 p : s.shaded) EXPECT_TRUE(Shaded(img, p)) << s.what << ": no shadow by the box at x " << p.x;
    for (glm::vec3 p : s.lit) EXPECT_FALSE(Shaded(img, p)) << s.what << ": a shadow left by x " << p.x;
  }
}

}  // namespace
}  // namespace parkade::test
