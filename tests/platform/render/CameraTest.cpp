/*
 * Checks which camera counts as the main one, in what order cameras are drawn and which are left
 * out, and how a camera maps the world to the screen. Each test constructs an Engine first, adds
 * cameras through MakeCamera, then switches, moves or destroys them and asks again. The static
 * queries take no engine argument, so they must follow the Engine that is alive at the time.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

Camera* MakeCamera(const char* name, float depth, const char* tag = nullptr) {
  GameObject* g = GameObject::Create(name);
  if (tag) g->set_tag(tag);
  auto* c = g->AddComponent<Camera>();
  c->depth = depth;
  return c;
}

TEST(Camera, MainIsTheTaggedEnabledCameraElseTheFirstEnabledOne) {
  Engine engine;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* overlay = MakeCamera("overlay", 5);
  Camera* chase = MakeCamera("chase", 0, "MainCamera");
  Camera* intro = MakeCamera("intro", -1);
  EXPECT_EQ(Camera::main(), chase);
  // Sorted by rising depth (-1, 0, 5), not by creation, so a higher depth paints later and ends up
  // on top.
  EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{intro, chase, overlay}));
  chase->set_enabled(false);
  // intro has the lower depth but overlay was created earlier, so "first" here means creation
  // order, not draw order.
  EXPECT_EQ(Camera::main(), overlay) << "no tagged camera enabled: the first enabled one";
  EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{intro, overlay}));
  // Enabled again first, so that only the inactive object can be what rules chase out.
  chase->set_enabled(true);
  chase->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), overlay) << "a camera on an inactive object does not count";
}

// The main camera is found without walking the scene; these are the ways a camera comes and
// goes that such a shortcut can miss.
TEST(Camera, MainFollowsCamerasThatAreClonedDestroyedOrOnlyTemplates) {
  {
    Engine engine;
    GameObject* tmpl = engine.templateScene().Create("chase template");
    tmpl->set_tag("MainCamera");
    tmpl->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "a template's camera is not in the game";
    Camera* intro = MakeCamera("intro", 0);
    EXPECT_EQ(Camera::main(), intro);
    GameObject* chase = Instantiate(tmpl);
    ASSERT_NE(chase, nullptr);
    EXPECT_EQ(Camera::main(), chase->GetComponent<Camera>()) << "the tagged copy wins over the first one";
    Destroy(chase);
    // Destroy takes effect at the end of a frame, so one has to run before the camera is gone.
    engine.RunFrame(0.02f);
    EXPECT_EQ(Camera::main(), intro) << "a destroyed camera is gone";
    Camera* late = MakeCamera("late", 0);
    late->set_enabled(false);
    EXPECT_EQ(Camera::main(), intro);
    intro->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    late->set_enabled(true);
    EXPECT_EQ(Camera::main(), late);
  }
  Engine next;  // the last engine went down with its cameras on
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* only = MakeCamera("only", 0);
  EXPECT_EQ(Camera::main(), only);
}

TEST(Camera, TheRendererSkipsCamerasAFullScreenCameraAbovePaintsOver) {
  Engine engine;
  Camera* chase = MakeCamera("chase", 0, "MainCamera");
  Camera* mounted = MakeCamera("mounted", 1);
  mounted->viewport = {0.0f, 0.0f, 0.5f, 1.0f};  // half the screen: the chase view shows beside it
  Camera* top = MakeCamera("top", 10);
  std::vector<Camera*> drawn;
  // The same vector is passed every time and compared whole, so each call must replace its
  // contents rather than append.
  Camera::visibleDrawOrder(drawn);
  EXPECT_EQ(drawn, (std::vector<Camera*>{top}));
  EXPECT_EQ(Camera::main(), chase) << "still the main camera (shadows, listener)";

  top->viewport = {0.7f, 0.7f, 0.3f, 0.3f};  // an inset leaves the views below it showing
  Camera::visibleDrawOrder(drawn);
  EXPECT_EQ(drawn, (std::vector<Camera*>{chase, mounted, top}));
  // Full screen again, so the depth-only clear alone is what keeps the views below it.
  top->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  top->clearDepthOnly = true;  // an overlay draws on what is there
  Camera::visibleDrawOrder(drawn);
  EXPECT_EQ(drawn, (std::vector<Camera*>{chase, mounted, top}));
  top->set_enabled(false);
  Camera::visibleDrawOrder(drawn);
  EXPECT_EQ(drawn, (std::vector<Camera*>{chase, mounted}));
  // With top disabled, mounted at depth 1 now fills the screen and hides chase at depth 0.
  mounted->viewport = {0.0f, 0.0f, 1.0f, 1.0f};
  Camera::visibleDrawOrder(drawn);
  EXPECT_EQ(drawn, (std::vector<Camera*>{mounted}));
}

TEST(Camera, LooksAlongItsObjectsForwardAxis) {
  Engine engine;
  Camera* cam = MakeCamera("cam", 0);
  cam->transform().set_position({0, 2, -10});
  cam->transform().LookAt({0, 2, 0});
  const glm::vec4 ahead = cam->ViewMatrix() * glm::vec4(0, 2, 0, 1);
  EXPECT_NEAR(ahead.x, 0.0f, 1e-5f);
  EXPECT_NEAR(ahead.z, -10.0f, 1e-4f) << "GL views look down -Z";
  // A point one unit to the right of the camera's position; a mirrored view would give x = -1.
  const glm::vec4 right = cam->ViewMatrix() * glm::vec4(cam->transform().right() + glm::vec3(0, 2, -10), 1);
  EXPECT_NEAR(right.x, 1.0f, 1e-5f) << "the object's right is the screen's right";
  // ahead is already in view space, so only the projection is applied; after the divide by w a
  // visible point has z between -1 and 1.
  const glm::vec4 clip = cam->ProjectionMatrix(2.0f) * ahead;
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_GT(clip.z / clip.w, -1.0f);
  EXPECT_LT(clip.z / clip.w, 1.0f);
}

}  // namespace
}  // namespace parkade::test
