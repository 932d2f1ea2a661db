// The small shared behaviours: blink timeline, spinners and the orbit camera under pause,
// camera shake, texture scrolling with the renderer switched off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Animationtexture.h"
#include "core/CameraShake.h"
#include "core/ColorBlink.h"
#include "core/CoreOperations.h"
#include "core/Rotate.h"
#include "core/RotateCamera.h"
#include "core/autoRotate.h"
#include "CoreTestSupport.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"
#include "core/SceneOrder.h"

namespace parkade::test {
namespace {

// Differs from both blink colours, so a sample can tell paint that was never touched from paint
// that is blinking or has come to rest.
constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};

class SharedBehaviours : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterCoreOperations();
    SceneOrder::Install(engine.sceneManager());
  }

  // Gives the renderer the very material passed in, not a copy. Two renderers painted with
  // `shared` show whether a behaviour changes its own object's look or the common material.
  MeshRenderer* Painted(const char* name, const MaterialRef& material) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->material = material;
    return r;
  }

  Engine engine;
  MaterialRef shared = std::make_shared<Material>("crate", kGreen);
};

// `at` is scaled game time. The rows must be in ascending order, because RunUntil only moves the
// clock forward.
struct BlinkSample {
  double at;
  glm::vec4 color;
  bool blinking;
};

// One obstacle hit at the start and hit again at 1 s: white at 0.3 s, red at 0.6 s, white
// at 0.9 s..., resting white from the first stop (4 s after the first hit) on.
TEST_F(SharedBehaviours, ColorBlinkFollowsItsTimelineAndASecondHitDoesNotExtendIt) {
  MeshRenderer* hit = Painted("obstacle", shared);
  MeshRenderer* other = Painted("same paint", shared);
  // Adding the component counts as the first hit: blinking is expected at 0.25 s, while
  // StartBlinking is not called before 1.25 s.
  auto* blink = hit->gameObject().AddComponent<ColorBlink>();

  // Samples stay 0.05 s or more away from a colour change, so it does not matter which frame makes
  // the switch. If the second hit had its own four seconds, blinking would last until 5.25 s; the
  // rows at 4.1 and 4.6 s rule that out.
  const BlinkSample table[] = {
      {0.25, kGreen, true},           {0.35, ColorBlink::kWhite, true},
      {0.55, ColorBlink::kWhite, true}, {0.65, ColorBlink::kRed, true},
      {0.95, ColorBlink::kWhite, true}, {1.25, ColorBlink::kRed, true},
      // second hit at 1.25 s: red is the target again, so 0.3 s later it shows white
      {1.6, ColorBlink::kWhite, true},  {1.9, ColorBlink::kRed, true},
      {4.1, ColorBlink::kWhite, false}, {4.6, ColorBlink::kWhite, false},
      {5.4, ColorBlink::kWhite, false}, {6.0, ColorBlink::kWhite, false},
  };
  bool rehit = false;
  for (const BlinkSample& s : table) {
    RunUntil(engine, s.at);
    if (!rehit && s.at >= 1.25) {
      blink->StartBlinking();
      rehit = true;
    }
    SCOPED_TRACE("t = " + std::to_string(s.at));
    EXPECT_EQ(hit->material->color, s.color);
    EXPECT_EQ(blink->isBlinking, s.blinking);
  }
  EXPECT_EQ(other->material->color, kGreen) << "an obstacle sharing the paint does not blink";
}

// On the pause panel (time scale 0) the spinners run on real time; the orbit camera on game time.
TEST_F(SharedBehaviours, SpinnersTurnOnThePausePanelAndTheOrbitCameraDoesNot) {
  GameObject* tyre = GameObject::Create("tyre");
  tyre->AddComponent<autoRotate>()->speed = {0.0f, 90.0f, 0.0f};
  GameObject* prop = GameObject::Create("prop");
  prop->AddComponent<Rotate>()->speed = {0.0f, 90.0f, 0.0f};
  GameObject* car = GameObject::Create("car");
  GameObject* cam = GameObject::Create("camera");
  cam->transform().set_position({0.0f, 2.0f, -10.0f});
  auto* orbit = cam->AddComponent<RotateCamera>();
  orbit->Player = car;
  orbit->speed = 30;
  // One frame at normal speed lets the behaviours start before the rotations are recorded, so that
  // only movement made during the pause is measured.
  engine.RunFrame(kFrame);

  struct Case {
    GameObject* object;
    float degreesPerSecondPaused;
  };
  const Case cases[] = {{tyre, 90.0f}, {prop, 90.0f}, {cam, 0.0f}};
  std::vector<glm::quat> before;
  for (const Case& c : cases) before.push_back(c.object->transform().rotation());
  const glm::vec3 camBefore = cam->transform().position();

  Time::set_timeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);  // one second of real time
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].object->name());
    // The turn since the pause began, independent of the rotation each object had before. Sixty
    // frames are one real second, so the angle equals the speed: 90 degrees for the spinners and 0
    // for the camera.
    const glm::quat turn = glm::inverse(before[i]) * cases[i].object->transform().rotation();
    EXPECT_NEAR(glm::degrees(glm::angle(turn)), cases[i].degreesPerSecondPaused, 0.5f);
  }
  EXPECT_TRUE(Near(cam->transform().position(), camBefore));
}

TEST_F(SharedBehaviours, RotateCameraOrbitsThePlayerAtSpeedDegreesPerSecondLookingAtIt) {
  GameObject* car = GameObject::Create("car");
  car->transform().set_position({3.0f, 0.0f, 1.0f});
  GameObject* cam = GameObject::Create("camera");
  cam->transform().set_position({3.0f, 2.0f, -9.0f});
  auto* orbit = cam->AddComponent<RotateCamera>();
  orbit->Player = car;
  orbit->speed = 45;
  RunUntil(engine, 2.0);
  // RunUntil may stop slightly past 2 s, so the expected angle is taken from the clock itself. At
  // exactly 2 s it is 90 degrees, and the offset (0, 2, -10) turns into (-10, 2, 0), which puts
  // the camera at (-7, 2, 1) with its height unchanged.
  const float turned = static_cast<float>(Time::time()) * 45.0f;
  const glm::vec3 expected =
      glm::vec3(3, 0, 1) + glm::angleAxis(glm::radians(turned), glm::vec3(0, 1, 0)) * glm::vec3(0, 2, -10);
  EXPECT_TRUE(Near(cam->transform().position(), expected, 1e-3f));
  const glm::vec3 toCar = glm::normalize(car->transform().position() - cam->transform().position());
  // A dot product above 0.999 allows the view to be off by about 2.5 degrees.
  EXPECT_GT(glm::dot(cam->transform().forward(), toCar), 0.999f);
}

struct PlayerSourceCase {
  int buildIndex;
  bool takesTheManagersCar;
};

TEST_F(SharedBehaviours, RotateCameraTakesTheCarFromTheManagerOnlyInParkingAndCustomScenes) {
  const PlayerSourceCase cases[] = {{1, false}, {2, true}, {3, true}, {4, false}};
  for (const PlayerSourceCase& c : cases) {
    auto& sm = engine.sceneManager();
    sm.SetBuilder(c.buildIndex, [](SceneBuild& b) {
      b.Step([](Scene& s) {
        GameObject* sceneCar = s.Create("scene car");
        GameObject* levelCar = s.Create("level car");
        auto* orbit = s.Create("camera")->AddComponent<RotateCamera>();
        // The scene's own car is assigned first, so the rows for scenes 1 and 4 can show that it
        // is kept.
        orbit->Player = sceneCar;
        (void)levelCar;
      });
    });
    const std::string name = sm.buildList()[static_cast<std::size_t>(c.buildIndex)].name;
    // Registered under the scene's name and before the load, for all four cases. In scenes 1 and 4
    // a source is therefore on offer too, and the camera must leave it unused.
    RotateCamera::SetPlayerSource(name, [] { return GameObject::Find("level car"); });
    engine.LoadSceneNow(c.buildIndex);
    engine.RunFrame(kFrame);
    // The source is set through a static call and is not tied to this engine, so it is taken back
    // before the next case. The camera has already chosen its car by then.
    RotateCamera::SetPlayerSource(name, {});
    SCOPED_TRACE(name);
    auto* orbit = GameObject::Find("camera")->GetComponent<RotateCamera>();
    EXPECT_EQ(orbit->Player.get(),
              GameObject::Find(c.takesTheManagersCar ? "level car" : "scene car"));
  }
}

TEST_F(SharedBehaviours, CameraShakeLastsItsDurationAndReturnsToTheRestingPosition) {
  // A fixed seed makes the random offsets repeat, so the count of displaced frames does not vary
  // between runs.
  Random::Seed(7);
  GameObject* cam = GameObject::Create("camera");
  // The position is set before the component is added, because the shake takes its resting
  // position from where the camera then stands.
  cam->transform().set_localPosition({1.0f, 2.0f, 3.0f});
  auto* shake = cam->AddComponent<CameraShake>();
  engine.RunFrame(kFrame);
  ASSERT_TRUE(Near(shake->originalPos, {1.0f, 2.0f, 3.0f}));

  shake->shakeAmount = 0.2f;
  shake->shakeDuration = 0.2f;
  const double started = Time::time();
  int displaced = 0;
  while (Time::time() < started + 0.18) {
    engine.RunFrame(kFrame);
    const float off = glm::length(cam->transform().localPosition() - shake->originalPos);
    // The offset is measured from the resting position and bounded by shakeAmount in each frame,
    // so offsets may not add up from one frame to the next.
    EXPECT_LE(off, 0.2f + 1e-5f);
    if (off > 1e-4f) ++displaced;
  }
  EXPECT_GT(displaced, 5);
  RunUntil(engine, started + 0.25);
  EXPECT_EQ(shake->shakeDuration, 0.0f);
  // Compared exactly and not with Near: at the end the resting position is put back as it was, not
  // approached step by step.
  EXPECT_EQ(cam->transform().localPosition(), shake->originalPos);

  // At rest it holds the camera where it was enabled, whoever moves it.
  cam->transform().set_localPosition({5.0f, 5.0f, 5.0f});
  engine.RunFrame(kFrame);
  EXPECT_EQ(cam->transform().localPosition(), shake->originalPos);
}

TEST_F(SharedBehaviours, AnimationtextureKeepsScrollingWhileTheRendererIsOffAndAppliesItWhenOn) {
  MeshRenderer* road = Painted("road", shared);
  MeshRenderer* kerb = Painted("kerb", shared);
  auto* scroll = road->gameObject().AddComponent<Animationtexture>();
  road->set_enabled(false);
  RunUntil(engine, 1.0);
  // The offset moves by -0.5 a second and is counted by the behaviour itself, so it is about -0.5
  // here although the renderer has shown none of it.
  EXPECT_NEAR(scroll->uvOffset.x, -0.5f * static_cast<float>(Time::time()), 1e-4f);
  EXPECT_EQ(road->material->mainTextureOffset, glm::vec2(0.0f)) << "nothing applied while off";

  road->set_enabled(true);
  engine.RunFrame(kFrame);
  // The first frame with the renderer on applies the whole sum, about -0.51, and does not start
  // again from 0.
  EXPECT_NEAR(road->material->mainTextureOffset.x, -0.5f * static_cast<float>(Time::time()), 1e-4f);
  EXPECT_EQ(road->material->mainTextureOffset.y, 0.0f);
  EXPECT_EQ(kerb->material->mainTextureOffset, glm::vec2(0.0f)) << "the shared material stays still";
}

}  // namespace
}  // namespace parkade::test
