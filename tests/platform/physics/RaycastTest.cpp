// Rays are exact on boxes of any size: levels stand on large ground boxes, and the wheel rays
// of every car hit them.
#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"

namespace parkade::test {
namespace {

class GroundRayTest : public PhysicsFixture, public ::testing::WithParamInterface<float> {};

TEST_P(GroundRayTest, DownwardRaysHitTheTopFaceWhereverTheyStart) {
  const float size = GetParam();
  GameObject* g = GameObject::Create("Ground");
  g->transform().set_position({0, -0.5f, 0});
  // A turn about y leaves the top face level at y = 0 but takes the sides off the world axes.
  g->transform().set_eulerAngles({0, 30.0f, 0});
  g->AddComponent<BoxCollider>()->set_size({size, 1.0f, size});
  for (int i = 0; i < 200; ++i) {
    // A grid of 20 by 10 origins, x from -3 to about 4 and z from -3 to about -0.4. Heights climb
    // from 0.3 to 0.499, so the face stays within the ray's reach of 0.6.
    const glm::vec3 origin{(i % 20) * 0.37f - 3.0f, 0.3f + 0.001f * i, (i / 20) * 0.29f - 3.0f};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(origin, {0, -1, 0}, 0.6f, hit)) << "ray " << i;
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f) << "ray " << i;
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, GroundRayTest, ::testing::Values(10.0f, 50.0f, 1000.0f, 4000.0f));

TEST_F(PhysicsFixture, RayStartingInsideABoxDoesNotHitIt) {
  StaticBox("Block", {0, 0, 0}, {2, 2, 2});
  StaticBox("Far", {0, 0, 5.0f}, {2, 2, 2});
  RaycastHit hit;
  // The ray starts at the centre of Block and passes out through it. Far spans z = 4 to 6, so the
  // hit is at distance 4 on the face that looks back along -z.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10.0f, hit));
  EXPECT_EQ(hit.gameObject->name(), "Far");
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
}

}  // namespace
}  // namespace parkade::test
