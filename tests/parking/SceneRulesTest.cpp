// The car's contacts with no driving scene running: nobody reads them, and the car keeps none.
#include <gtest/gtest.h>

#include "parking/SceneRulesFixture.h"

namespace parkade::test {
namespace {

// Outside the driving scenes nobody reads the queue; the car keeps nothing from step to step.
TEST_F(SceneRules, WithNoDrivingManagerTheCarKeepsNoContacts) {
  PlayerController& car = Car();
  GameObject* zone = GameObject::Create("Zone");
  zone->transform().set_position(car.transform().position());
  auto* box = zone->AddComponent<BoxCollider>();
  box->set_isTrigger(true);
  box->set_size({12, 6, 12});
  Seconds(1.0);
  EXPECT_TRUE(car.queuedContacts().empty());
}

}  // namespace
}  // namespace parkade::test
