// Drawing between physics steps: a transform moved in fixed steps is drawn blended from its
// pose before the latest step to its pose now, by how far the clock has run into the next
// step; moves outside a step, and bodies that stood still in the latest step, are drawn where
// they are. What hangs below a blended body is drawn with it.
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQueue.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

// Moves its object one metre along x in every fixed step while `moving`.
class StepMover : public Behaviour {
  PARKADE_COMPONENT(StepMover)
 public:
  bool moving = true;
  void FixedUpdate() override {
    if (moving) transform().Translate({1.0f, 0.0f, 0.0f}, true);
  }
};

class PoseBlend : public ::testing::Test {
 protected:
  PoseBlend() {
    body = GameObject::Create("Body");
    body->transform().set_interpolated(true);
    mover = body->AddComponent<StepMover>();
  }
  float DrawnX() const { return body->transform().renderPosition().x; }

  Engine engine;
  GameObject* body = nullptr;
  StepMover* mover = nullptr;
};

TEST_F(PoseBlend, DrawnBetweenTheLastTwoStepsByTheShareOfTheNextOne) {
  // Frame lengths in turn, with where the body stands and where it is drawn after each.
  const struct {
    float frame, standsAt, drawnAt;
  } frames[] = {{0.02f, 1.0f, 0.0f},  {0.005f, 1.0f, 0.25f}, {0.005f, 1.0f, 0.5f},
                {0.005f, 1.0f, 0.75f}, {0.01f, 2.0f, 1.25f}, {0.04f, 4.0f, 3.25f}};
  for (const auto& f : frames) {
    engine.RunFrame(f.frame);
    SCOPED_TRACE("step " + std::to_string(Time::fixedStepCount()));
    EXPECT_NEAR(body->transform().position().x, f.standsAt, 1e-4f);
    EXPECT_NEAR(DrawnX(), f.drawnAt, 1e-3f);
  }
}

TEST_F(PoseBlend, AMoveOutsideAStepAndAStandstillAreDrawnWhereTheBodyIs) {
  engine.RunFrame(0.025f);
  ASSERT_NEAR(DrawnX(), 0.25f, 1e-3f);
  body->transform().set_position({10.0f, 0.0f, 0.0f});  // a teleport between steps
  EXPECT_NEAR(DrawnX(), 10.0f, 1e-4f);
  mover->moving = false;
  engine.RunFrame(0.025f);  // a step in which it did not move
  EXPECT_NEAR(DrawnX(), 10.0f, 1e-4f);
  body->transform().set_interpolated(false);
  mover->moving = true;
  engine.RunFrame(0.025f);
  EXPECT_NEAR(DrawnX(), 11.0f, 1e-4f);  // without blending: where it is
}

TEST_F(PoseBlend, WhatHangsBelowABlendedBodyIsDrawnWithIt) {
  GameObject* wheel = GameObject::Create("Wheel", body);
  wheel->transform().set_localPosition({0.0f, 0.0f, 2.0f});
  auto* r = wheel->AddComponent<MeshRenderer>();
  r->mesh = Mesh::Box();
  r->material = Material::Create("grey", {0.5f, 0.5f, 0.5f, 1});
  engine.RunFrame(0.03f);  // one step (x 0 to 1), half-way into the next
  RenderQueue queue;
  queue.Collect(engine.loadedScenes());
  ASSERT_EQ(queue.items().size(), 1u);
  const glm::vec4 drawn = queue.items().front().model[3];
  EXPECT_NEAR(drawn.x, 0.5f, 1e-3f);
  EXPECT_NEAR(drawn.z, 2.0f, 1e-4f);
}

}  // namespace
}  // namespace parkade::test
