/*
 * Builds small scenes and checks which renderers a render queue takes from them, which it hands
 * out for the camera and for the shadow map, in what order, and which may share a draw. A test
 * first puts objects in the scene, then runs Collect to turn them into items, and only then asks
 * for visible items or casters; marking shadow reach needs the casters found before it. Gtest
 * builds the fixture anew for each test, so the engine and queue are not shared between them. The
 * last test checks the box bounds alone, without a queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/Frustum.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

class Queue : public ::testing::Test {
 protected:
  // Position and scale are local, so under a parent they are relative to it. A null mesh falls
  // back to the unit box; a test that wants nothing to draw must pass an empty mesh instead.
  MeshRenderer* Put(const char* name, glm::vec3 at, const MaterialRef& m, MeshRef mesh = nullptr,
                    glm::vec3 scale = glm::vec3(1.0f), GameObject* parent = nullptr) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().set_localPosition(at);
    g->transform().set_localScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = mesh ? mesh : box;
    r->material = m;
    return r;
  }
  void Collect() { queue.Collect(engine.loadedScenes()); }
  // A cube reaching 500 m each way from the origin, so the light's own view rules nothing out in
  // the tests that pass it.
  static Frustum Everywhere() { return Frustum(glm::ortho(-500.0f, 500.0f, -500.0f, 500.0f, -500.0f, 500.0f)); }
  // A camera at the origin looking along +Z.
  Frustum View() const {
    const glm::mat4 view = glm::lookAt(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
    return Frustum(glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * view);
  }

  Engine engine;
  RenderQueue queue;
  MeshRef box = Mesh::Box();
  MaterialRef red = Material::Create("red", {1, 0, 0, 1});
  MaterialRef blue = Material::Create("blue", {0, 0, 1, 1});
};

TEST_F(Queue, TakesEnabledRenderersOnActiveObjectsAndTheFirstEnabledLight) {
  Put("shown", {0, 0, 5}, red);
  Put("disabled", {0, 0, 5}, red)->set_enabled(false);
  GameObject* hidden = GameObject::Create("hidden");
  Put("child", {0, 0, 5}, red, nullptr, glm::vec3(1), hidden);
  // The child stays enabled and active itself; only its parent being off keeps it out of the
  // queue.
  hidden->SetActive(false);
  Put("no material", {0, 0, 5}, nullptr);
  Put("empty mesh", {0, 0, 5}, red, std::make_shared<Mesh>());
  GameObject::Create("off light")->AddComponent<Light>()->set_enabled(false);
  Light* sun = GameObject::Create("sun")->AddComponent<Light>();
  GameObject::Create("second sun")->AddComponent<Light>();
  Collect();
  ASSERT_EQ(queue.items().size(), 1u);
  EXPECT_EQ(queue.light(), sun);
  const DrawItem& d = queue.items().front();
  EXPECT_EQ(d.worldMin, glm::vec3(-0.5f, -0.5f, 4.5f));
  EXPECT_EQ(d.worldMax, glm::vec3(0.5f, 0.5f, 5.5f));
}

TEST_F(Queue, CullsWhatTheCameraCannotSee) {
  Put("ahead", {0, 0, 10}, red);
  Put("behind", {0, 0, -10}, red);
  Put("beyond far plane", {0, 0, 150}, red);
  Put("far left", {-80, 0, 10}, red);
  // Six metres wide, it spans x -14 to -8. At z 10 the view reaches 10 * tan(30 degrees) * 16/9,
  // about 10.3 m, to each side, so the centre is outside but the inner end shows. A test of
  // centres alone would drop it.
  Put("straddling the edge", {-11.0f, 0, 10}, red, nullptr, {6, 1, 1});
  Collect();
  std::vector<const DrawItem*> opaque, transparent;
  queue.Visible(View(), glm::vec3(0), opaque, transparent);
  ASSERT_EQ(opaque.size(), 2u);
  std::vector<float> xs;
  for (const DrawItem* d : opaque) xs.push_back(d->model[3][0]);
  std::sort(xs.begin(), xs.end());
  EXPECT_EQ(xs, (std::vector<float>{-11.0f, 0.0f}));
  EXPECT_TRUE(transparent.empty());
}

TEST_F(Queue, OpaqueRunsShareOneDrawNearestFirstWithTheGroundLast) {
  Put("ground", {0, -1, 40}, blue, Mesh::Plane(), {200, 1, 200});
  Put("red far", {1, 0, 30}, red);
  Put("blue near", {0, 0, 3}, blue);
  Put("red near", {-1, 0, 4}, red);
  Put("blue far", {0, 0, 20}, blue);
  Collect();
  std::vector<const DrawItem*> opaque, transparent;
  queue.Visible(View(), glm::vec3(0), opaque, transparent);
  ASSERT_EQ(opaque.size(), 5u);
  auto z = [](const DrawItem* d) { return d->model[3][2]; };
  // Blue boxes (nearest 3 m) first, near to far; then the red run (nearest 4 m); the ground,
  // blue too but another mesh, whose far side is farthest, last.
  EXPECT_EQ(z(opaque[0]), 3.0f);
  // A plain near-to-far sort would put the red box at 4 m before this one. Runs stay whole
  // instead, and a run's nearest member decides its place: 3 and 20, then 4 and 30.
  EXPECT_EQ(z(opaque[1]), 20.0f);
  EXPECT_EQ(z(opaque[2]), 4.0f);
  EXPECT_EQ(z(opaque[3]), 30.0f);
  EXPECT_EQ(z(opaque[4]), 40.0f);
  EXPECT_TRUE(RenderQueue::SameBatch(*opaque[0], *opaque[1]));
  EXPECT_FALSE(RenderQueue::SameBatch(*opaque[1], *opaque[2]));
}

TEST_F(Queue, TransparentSurfacesGoFarToNearAndNeverCastShadows) {
  MaterialRef glass = Material::Create("glass", {1, 1, 1, 0.5f});
  glass->transparent = true;
  Put("near", {0, 0, 5}, glass);
  Put("far", {0, 0, 25}, glass);
  Put("middle", {0, 0, 15}, glass);
  Put("wall", {0, 0, 30}, red);
  Put("flat marker", {0, 0, 12}, red)->castShadows = false;
  Collect();
  std::vector<const DrawItem*> opaque, transparent, casters;
  queue.Visible(View(), glm::vec3(0), opaque, transparent);
  ASSERT_EQ(transparent.size(), 3u);
  // Blending needs whatever lies behind to be drawn already. The boxes went in as 5, 25, 15, so
  // neither that order nor its reverse would pass.
  EXPECT_EQ(transparent[0]->model[3][2], 25.0f);
  EXPECT_EQ(transparent[1]->model[3][2], 15.0f);
  EXPECT_EQ(transparent[2]->model[3][2], 5.0f);
  // The light's view takes in everything and all five objects are in the camera's view, so only
  // the glass material and the marker's castShadows flag can leave the wall alone here.
  queue.Casters(Everywhere(), View(), glm::vec3(0, -1, 0), casters);
  ASSERT_EQ(casters.size(), 1u);
  EXPECT_EQ(casters[0]->model[3][2], 30.0f);
}

TEST_F(Queue, OnlyCastersWhoseShadowsCanReachTheViewAreDrawnIntoTheShadowMap) {
  Put("ground", {0, -0.5f, 0}, blue, Mesh::Plane(), {200, 1, 200})->castShadows = false;
  Put("in view", {0, 0, 10}, red);
  Put("low, behind", {0, 0, -4}, red);
  // It stands from y -0.5 to 10.5. This sun moves a shadow forward as far as it drops, so the top
  // lands on the ground about 11 m on, near z 7 and in view. The low box's top drops only 1 m and
  // its shadow stays behind the camera.
  Put("tower, behind", {0, 5, -4}, red, nullptr, {1, 11, 1});
  Put("low, off to the side", {-40, 0, 10}, red);
  Collect();
  // The sun shines forwards and down, so a tall enough thing behind the camera throws its
  // shadow into view.
  std::vector<const DrawItem*> casters;
  queue.Casters(Everywhere(), View(), glm::normalize(glm::vec3(0, -1, 1)), casters);
  std::vector<float> heights;
  // Both low boxes that should be dropped also sit at height 0, so keeping one by mistake shows up
  // as an extra 0.
  for (const DrawItem* d : casters) heights.push_back(d->model[3][1]);
  std::sort(heights.begin(), heights.end());
  EXPECT_EQ(heights, (std::vector<float>{0.0f, 5.0f})) << "the box in view and the tower";
  // The light's view is now the camera's, which leaves the tower out. The list still holds the two
  // casters from before, so a size of one also shows that the call replaces its contents.
  queue.Casters(View(), View(), glm::normalize(glm::vec3(0, -1, 1)), casters);
  EXPECT_EQ(casters.size(), 1u) << "nothing outside the light's own view is drawn into its map";
}

// A 2 m block among flat 4 m squares of ground: only the squares its shadow can fall on keep
// the shadow lookup, and they are drawn apart from the rest (another shader).
TEST_F(Queue, OnlyReceiversAShadowCanReachAreMarkedForTheShadowLookup) {
  Put("block", {0, 1, 0}, red, nullptr, glm::vec3(2.0f))->receiveShadows = false;
  const MeshRef plane = Mesh::Plane();
  // Each square reaches 2 m either side of its centre: -2 to 2, 2 to 6, 6 to 10 and -7 to -3.
  const float squares[] = {0.0f, 4.0f, 8.0f, -5.0f};  // centres along z
  for (float z : squares) Put("square", {0, 0, z}, blue, plane, {4, 1, 4})->castShadows = false;
  Put("far square", {30, 0, 0}, blue, plane, {4, 1, 4})->castShadows = false;
  Collect();
  struct Case {
    const char* sun;
    glm::vec3 toGround;
    std::vector<bool> reached;  // per square
  };
  // The block covers z -1 to 1 and is 2 m high, so the shadow ends at 1 + 2 = 3, short of the
  // square starting at 6. At a slope of 0.2 it runs 2 / 0.2 = 10 m, to 11, and touches that one
  // too. The square behind the block is never reached.
  const Case cases[] = {{"high, a 2 m shadow", glm::normalize(glm::vec3(0, -1, 1)), {true, true, false, false}},
                        {"low, a 10 m shadow", glm::normalize(glm::vec3(0, -0.2f, 1)), {true, true, true, false}},
                        {"at noon, straight down", glm::vec3(0, -1, 0), {true, false, false, false}}};
  for (const Case& c : cases) {
    std::vector<const DrawItem*> casters;
    queue.Casters(Everywhere(), Everywhere(), c.toGround, casters);
    ASSERT_EQ(casters.size(), 1u) << c.sun;
    // The items are not collected again between cases, so each call must also clear old marks: the
    // low sun reaches the square at 8, and the noon case after it expects that mark gone.
    queue.MarkShadowReach(casters, c.toGround);
    // Items are looked up in the order they were put in: the block is 0, the squares 1 to 4, the
    // far square 5. Adding an object earlier shifts these indices.
    const DrawItem& far = queue.items()[5];
    EXPECT_FALSE(far.shadowReached) << c.sun << ": nothing stands near the far square";
    for (std::size_t i = 0; i < c.reached.size(); ++i) {
      const DrawItem& square = queue.items()[1 + i];
      EXPECT_EQ(square.shadowReached, c.reached[i]) << c.sun << ", square at z " << squares[i];
      // Mesh and material are the same and the far square is unmarked, so the mark alone decides
      // whether the two share a batch.
      EXPECT_EQ(RenderQueue::SameBatch(square, far), !c.reached[i]) << c.sun << ", square at z " << squares[i];
    }
  }
}

TEST_F(Queue, AMirroredPlacementIsMarkedSoItsFacesStillShowOutwards) {
  // A negative scale on one axis reverses the winding of the triangles on screen. Front-face
  // winding is one setting for a whole draw, so this box cannot share one with the plain box.
  Put("mirrored", {0, 0, 5}, red, nullptr, {-1, 1, 1});
  Put("plain", {0, 0, 6}, red);
  Collect();
  ASSERT_EQ(queue.items().size(), 2u);
  EXPECT_TRUE(queue.items()[0].mirrored);
  EXPECT_FALSE(queue.items()[1].mirrored);
  EXPECT_FALSE(RenderQueue::SameBatch(queue.items()[0], queue.items()[1]));
}

// A branch with nothing to draw (the city's collider boxes) is passed by once it has been
// looked at; every way a renderer can come into it must still be drawn the next frame.
TEST_F(Queue, ARendererThatComesIntoABranchWithNothingToDrawIsCollected) {
  struct Case {
    const char* how;
    std::function<void(GameObject& boxes)> bring;
    bool asleep = false;  // the renderer is there from the start, on an inactive object
  };
  const Case cases[] = {
      {"attached deep in it", [this](GameObject& boxes) {
         auto* r = boxes.transform().GetChild(0)->gameObject().AddComponent<MeshRenderer>();
         r->mesh = box;
         r->material = red;
       }},
      {"on a new child", [this](GameObject& boxes) {
         Put("new", {0, 0, 5}, red, nullptr, glm::vec3(1), &boxes.transform().GetChild(0)->gameObject());
       }},
      {"moved in", [this](GameObject& boxes) {
         Put("outside", {0, 0, 5}, red)->transform().SetParent(&boxes.transform());
       }},
      {"copied in", [this](GameObject& boxes) {
         GameObject& model = Put("model", {0, 0, 5}, red)->gameObject();
         // Off, so that only the copy is counted; the copy is then switched on by itself.
         model.SetActive(false);
         Instantiate(&model, &boxes.transform())->SetActive(true);
       }},
      // An inactive object may hold renderers: a branch with one is never passed by.
      {"switched on where it stood", [](GameObject& boxes) {
         boxes.transform().Find("asleep")->gameObject().SetActive(true);
       }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* branch = GameObject::Create("branch");
    GameObject* boxes = GameObject::Create("boxes", branch);
    GameObject* deep = GameObject::Create("box", GameObject::Create("box", boxes));
    if (c.asleep) {
      GameObject* asleep = GameObject::Create("asleep", boxes);
      Put("sleeper", {0, 0, 5}, red, nullptr, glm::vec3(1), asleep);
      asleep->SetActive(false);
    }
    Collect();
    // The first pass looks through the branch; the second runs with the marks that left, so the
    // change that follows meets a branch already being passed by.
    Collect();
    EXPECT_TRUE(queue.items().empty());
    EXPECT_TRUE(deep->branchMarked());
    // A sleeping renderer keeps every object above it unmarked, while the box chain beside it can
    // still be marked.
    EXPECT_EQ(branch->branchMarked(), !c.asleep);
    c.bring(*boxes);
    Collect();
    EXPECT_EQ(queue.items().size(), 1u);
    // Its renderer stays in the scene, and would otherwise break the empty check at the start of
    // the next case.
    branch->SetActive(false);  // out of the next case's way
  }
}

TEST(Frustum, RotatedBoxesGetABoxAroundTheirTurnedCorners) {
  glm::vec3 lo, hi;
  // The turn applies first and the move second, so the centre stays at x 10. The corners of a box
  // 2 m wide lie sqrt(2) from its axis, so at 45 degrees x starts near 8.59 and z ends near 1.41,
  // while y keeps its 1.
  const glm::mat4 m = glm::rotate(glm::translate(glm::mat4(1.0f), {10, 0, 0}), glm::radians(45.0f), {0, 1, 0});
  Frustum::TransformBox(m, glm::vec3(-1, -1, -1), glm::vec3(1, 1, 1), lo, hi);
  EXPECT_NEAR(lo.x, 10.0f - std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(hi.z, std::sqrt(2.0f), 1e-5f);
  EXPECT_NEAR(hi.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace parkade::test
