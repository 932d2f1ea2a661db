// The level props in a booted "GamePlay": the lift and the slide carry the car and give it
// back, the reset button undoes a ride, and the triggers set their props going.
#include <string>

#include "GamePlayFixture.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"

namespace parkade::test {
namespace {

// Runs the ride and trigger props of the levels in a booted scene. A test boots a level, lands the
// car, finds the prop by name, then touches a ride's stop bar or enters a trigger zone and lets
// game time pass. The outcome is read from the car's parent, its kinematic flag, its drive and the
// prop's animator, which together tell whether the prop or the player has the car.
class ParkingProps : public GamePlayFixture {
 protected:
  // A member, so it is built before a test body can call Boot and lasts until the test is over.
  FixtureLevels levels_;
  static Animator* AnimatorOf(GameObject* g) { return g ? g->GetComponent<Animator>() : nullptr; }
  // A missing object or animator also reads as not running, so false alone does not show that the
  // prop exists.
  static bool Running(GameObject* g) {
    Animator* a = AnimatorOf(g);
    return a && a->enabled();
  }
  static bool IsTrigger(GameObject& g) { return g.GetComponent<Collider>()->isTrigger(); }
  // The car standing on a ride's plate, nose to its stop bar, settled.
  void OntoRide(GameObject& prop) {
    // The half second lets the car drop the last few centimetres and come to rest, so a ride is
    // measured from a standing car.
    Car()->transform().set_rotation(prop.transform().rotation());
    Car()->transform().set_position(prop.transform().position() + glm::vec3(0.0f, 0.06f, 0.0f));
    Seconds(0.5);
  }
};

TEST_F(ParkingProps, TheLiftCarriesTheCarUpAndGivesItBackAtTheTop) {
  Boot({2, 0, 0});  // modern 1: a lift up to the deck
  ASSERT_TRUE(Land());
  GameObject* lift = InLevel("Lift-0");
  GameObject* stop = &lift->transform().GetChild(0)->gameObject();
  OntoRide(*lift);
  Touch(*stop);
  EXPECT_EQ(Car()->parent(), stop) << "riding on the stop bar";
  EXPECT_TRUE(Body().isKinematic());
  EXPECT_FALSE(Drive().enabled());
  EXPECT_TRUE(Running(lift));
  EXPECT_TRUE(IsTrigger(*stop));
  EXPECT_EQ(Count(Sounds(), "LeftUpDownSound"), 1);
  // The rise is relative to the car's own height: from y 0.10 it must end between 3.05 and 3.15.
  const float y0 = Car()->transform().position().y;
  Seconds(3.5);
  EXPECT_NEAR(Car()->transform().position().y - y0, 3.0f, 0.05f) << "standing on the plate at the top";
  EXPECT_TRUE(Drive().enabled());
  EXPECT_FALSE(Body().isKinematic()) << "free to drive off the platform";
  EXPECT_EQ(Car()->parent(), nullptr);
}

TEST_F(ParkingProps, TheResetButtonDuringALiftRidePutsTheCarBackFreeAndRewindsTheLift) {
  Boot({2, 0, 0});
  ASSERT_TRUE(Land());
  const glm::vec3 start = M().ResetPostion->position();
  GameObject* lift = InLevel("Lift-0");
  GameObject* stop = &lift->transform().GetChild(0)->gameObject();
  // Local to the lift, since the bar moves within it while the lift's root is the frame of
  // reference.
  const glm::vec3 rest = stop->transform().localPosition();
  Touch(*stop);
  Seconds(1.0);
  // Proves the reset comes in mid-ride; on a lift that never moved, the rewind checks below would
  // pass for nothing.
  ASSERT_GT(stop->transform().localPosition().y, 0.3f) << "half way up";
  M().Reset_fun();
  // No time passes between the reset and these four checks, so the car must be back and free
  // within the call itself. Only the lift gets 0.2 s to rewind.
  EXPECT_LT(glm::length(Car()->transform().position() - start), 1e-3f);
  EXPECT_EQ(Car()->parent(), nullptr);
  EXPECT_FALSE(Body().isKinematic());
  EXPECT_TRUE(Drive().enabled());
  Seconds(0.2);
  EXPECT_FALSE(Running(lift));
  EXPECT_FALSE(IsTrigger(*stop)) << "the lift can be used again";
  EXPECT_LT(glm::length(stop->transform().localPosition() - rest), 0.05f);
  Seconds(3.0);
  // The tolerance is wider than the 1e-3 above because the car is a free body again and may
  // settle.
  EXPECT_LT(glm::length(Car()->transform().position() - start), 0.3f) << "the rewound lift does not take the car";
}

TEST_F(ParkingProps, TheSlideCarriesTheCarAcrossAndSetsItFree) {
  Boot({2, 1, 0});  // modern 2
  ASSERT_TRUE(Land());
  GameObject* slide = InLevel("Slide-0");
  GameObject* stop = &slide->transform().GetChild(0)->gameObject();
  OntoRide(*slide);
  const float x0 = Car()->transform().position().x;
  Touch(*stop);
  // Unlike the lift, where the car hangs on the bar that was touched, the parent here is the
  // prop's root.
  EXPECT_EQ(Car()->parent(), slide) << "riding on the slide itself";
  EXPECT_TRUE(Body().isKinematic());
  Seconds(3.2);
  EXPECT_NEAR(Car()->transform().position().x - x0, 8.0f, 0.05f);
  EXPECT_EQ(Car()->parent(), nullptr);
  EXPECT_TRUE(Drive().enabled());
  EXPECT_FALSE(Body().isKinematic());
}

TEST_F(ParkingProps, TriggersSetTheirPropsGoing) {
  struct Case {
    HandOff level;
    const char* zone;     // the trigger entered
    const char* animated; // the object whose animator starts
  };
  // Levels are mode, then level index from 0: {0, 4, 0} is mode 0, level number 5. Zone and
  // animated object may be the same, as for the jump.
  const Case cases[] = {
      {{1, 0, 0}, "Jump-0", "Jump-0"},
      {{0, 4, 0}, "GateTrigger", "Gate"},
      {{1, 1, 0}, "SpikeTrigger", "Spikes"},
      {{0, 3, 0}, "BoomTrigger", "BoomBarrier-0"},
      {{1, 2, 0}, "CarTrigger", "CarTriggerProp-0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    Boot(c.level);
    ASSERT_TRUE(Land());
    GameObject* zone = InLevel(c.zone);
    GameObject* animated = InLevel(c.animated);
    ASSERT_NE(zone, nullptr);
    // The animator must be off beforehand, or the check after Enter would not show that the
    // trigger started it.
    ASSERT_FALSE(Running(animated));
    Enter(*zone);
    EXPECT_TRUE(Running(animated));
    const std::string zoneName = c.zone;
    if (zoneName == "Jump-0") {
      EXPECT_EQ(AnimatorOf(animated)->currentState(), "Down");
    } else if (zoneName == "BoomTrigger") {
      EXPECT_EQ(Count(Sounds(), "BoomBarrierSound"), 1);
    } else if (zoneName == "SpikeTrigger") {
      EXPECT_EQ(Count(Sounds(), "SpikeTrigger"), 1) << "its own sound";
    }
  }
}

}  // namespace
}  // namespace parkade::test
