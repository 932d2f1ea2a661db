// The small pieces of the parking run on a bare engine: the path follower on a simple car
// model, the follow, move and arrow cameras, the level markers' authoring copy and the
// rewind of the ride props.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ParkingFrame.h"
#include "parking/CameraMove.h"
#include "parking/LevelsData.h"
#include "parking/PathFollower.h"
#include "parking/ResetAnimator.h"
#include "parking/SmothCamerFollow.h"
#include "parking/TargetArrow.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

// A kinematic bicycle: the pedals set the speed towards a cap, the steer the wheel angle.
struct Bicycle {
  // A ground pair: pos.x is world x and pos.y is world z. The path points use the same layout.
  glm::vec2 pos{0.0f};  // the rear axle
  float heading = 0.0f; // radians, 0 = +Z, positive to the right
  float speed = 0.0f;   // m/s, negative backwards
  bool reverse = false;
  float wheelbase = 2.7f;
  float maxSteer = glm::radians(32.0f);

  FollowerSense Sense() const {
    const glm::vec3 f{std::sin(heading), 0.0f, std::cos(heading)};
    // The follower is told the car's centre, half a wheelbase (1.35 m) ahead of the rear axle that
    // this model moves.
    const glm::vec3 centre = glm::vec3(pos.x, 0.0f, pos.y) + f * (wheelbase * 0.5f);
    // The speed goes out unsigned and in km/h, so 2 m/s backwards reads 7.2; the direction is
    // known from the reverse flag alone.
    return {centre, f, std::fabs(speed) * 3.6f, reverse};
  }
  void Step(const DriveInput& in, float dt) {
    const float dir = reverse ? -1.0f : 1.0f;
    // The throttle adds up to 3 m/s² in the direction of the gear, so in reverse it drives the
    // speed negative.
    speed += dir * in.throttle * 3.0f * dt;
    const float brake = in.brake * 6.0f * dt;
    // The brake works against the motion at up to 6 m/s² and stops at zero. Full brake takes 0.12
    // m/s in a 0.02 s step, so a car at 0.1 ends at 0 rather than rolling the other way.
    speed = std::fabs(speed) <= brake ? 0.0f : speed - std::copysign(brake, speed);
    const float delta = in.steer * maxSteer;
    // The turn rate is speed / wheelbase * tan(wheel angle): at 2 m/s and full lock, about 0.46
    // rad/s. A negative speed turns the heading the other way for the same steer.
    heading += speed / wheelbase * std::tan(delta) * dt;
    pos += glm::vec2(std::sin(heading), std::cos(heading)) * speed * dt;
  }
};

struct Drive {
  int shifts = 0;
  bool done = false;
};

// Closes the loop between follower and model in steps of 0.02 s, until the follower is done or the
// time runs out. It returns the number of gear changes, which a caller can compare with the cusps
// in its path.
Drive Follow(PathFollower& f, Bicycle& car, float seconds) {
  Drive d;
  for (int i = 0; i < static_cast<int>(seconds / 0.02f); ++i) {
    const FollowerCommand c = f.Step(car.Sense());
    if (c.shiftGear) {
      ++d.shifts;
      // The gear changes before the step, so the pedals of the same command already act in the new
      // gear.
      car.reverse = !car.reverse;
    }
    car.Step(c.drive, 0.02f);
    // Ends at the first done, when the car may still be rolling; a caller that checks the final
    // rest has to go on stepping.
    if (c.done && !d.done) {
      d.done = true;
      break;
    }
  }
  return d;
}

TEST(PathFollower, DrivesACurveToItsEndAndStops) {
  std::vector<PathPoint> path;
  for (int i = 1; i <= 8; ++i) {
    // Points on a circle of radius 8 around (8, 0), from 11.25° to 90°: the arc ends at (8, 8) and
    // the last point adds 6 m straight along +x.
    const float a = glm::radians(11.25f * static_cast<float>(i));
    path.push_back({{8.0f - 8.0f * std::cos(a), 8.0f * std::sin(a)}, false});  // a right turn of 90°
  }
  path.push_back({{14.0f, 8.0f}, false});
  PathFollower f;
  f.SetPath(path, {0.0f, 0.0f});
  Bicycle car;
  const Drive d = Follow(f, car, 60.0f);
  EXPECT_TRUE(d.done);
  EXPECT_EQ(d.shifts, 0);
  // Two more seconds on the follower's own commands, because Follow returned at the first done.
  for (int i = 0; i < 100; ++i) car.Step(f.Step(car.Sense()).drive, 0.02f);  // done: it holds the brakes
  EXPECT_LT(glm::length(car.pos - glm::vec2(14.0f, 8.0f)), 1.0f) << "the rear axle follows the path to its end";
  // The last leg runs along +x, which is a heading of 90°.
  EXPECT_NEAR(car.heading, glm::radians(90.0f), glm::radians(8.0f));
  EXPECT_LT(std::fabs(car.speed), 0.2f) << "it brakes at the end";
}

// Forward past the place, stop, one gear change, then back into it.
TEST(PathFollower, StopsAndShiftsOnceAtACuspThenReverses) {
  // The flag marks the leg that leads to a point as driven in reverse: forward to z = 10, then
  // back to z = 4.
  const std::vector<PathPoint> path{{{0.0f, 10.0f}, false}, {{0.0f, 4.0f}, true}};
  PathFollower f;
  f.SetPath(path, {0.0f, 0.0f});
  Bicycle car;
  bool stoppedBeforeShift = false;
  int shifts = 0;
  for (int i = 0; i < 3000; ++i) {
    const FollowerCommand c = f.Step(car.Sense());
    if (c.shiftGear) {
      ++shifts;
      // Taken before the gear flips and before the next step, so it is the speed at which the
      // shift was asked for.
      stoppedBeforeShift = std::fabs(car.speed) < 0.2f;
      // Set rather than toggled: a second shift would not send the model forward again, and the
      // count below reports it.
      car.reverse = true;
    }
    if (c.done) break;
    car.Step(c.drive, 0.02f);
  }
  EXPECT_EQ(shifts, 1);
  EXPECT_TRUE(stoppedBeforeShift);
  EXPECT_LT(car.pos.y, 5.0f) << "it backed up";
  EXPECT_EQ(f.phase(), PathFollower::Phase::Done);
}

TEST(PathFollower, AFirstLegInReverseShiftsBeforeMoving) {
  PathFollower f;
  f.SetPath({{{0.0f, -6.0f}, true}}, {0.0f, 0.0f});
  Bicycle car;
  const FollowerCommand first = f.Step(car.Sense());
  // The car still stands in a forward gear, so any throttle now would push it away from the point
  // behind it.
  EXPECT_EQ(first.drive.throttle, 0.0f);
  bool shifted = false;
  // The model is not stepped, so each call sees the same car standing still, and the shift must
  // follow without any movement.
  for (int i = 0; i < 5 && !shifted; ++i) shifted = f.Step(car.Sense()).shiftGear;
  EXPECT_TRUE(shifted);
}

// A ride point is never reached by driving; after the ride the drive goes on from where the
// ride left the car, not back towards the point.
TEST(PathFollower, ARideCarriesThePathOnFromWhereItEnds) {
  PathFollower f;
  // The third field marks the first point as a ride point.
  f.SetPath({{{0.0f, 3.0f}, false, true}, {{8.0f, 20.0f}, false}}, {0.0f, -10.0f});
  // Only 0.1 m short of the point and rolling towards it at 5 km/h.
  FollowerSense at{{0.0f, 0.0f, 2.9f}, {0.0f, 0.0f, 1.0f}, 5.0f, false};
  f.Step(at);
  EXPECT_EQ(f.segment(), 0u) << "close to the ride point, still heading for it";
  // Resume moves on to the next point and starts its leg at the given place. From (8, 2.9) to (8,
  // 20) the way is straight along +z, the car's heading, so almost no steer is expected; a leg
  // still drawn from the ride point would run at a slant.
  f.Resume({8.0f, 2.9f});
  at.position = {8.0f, 0.0f, 2.9f};
  const FollowerCommand c = f.Step(at);
  EXPECT_EQ(f.segment(), 1u);
  EXPECT_NEAR(c.drive.steer, 0.0f, 0.05f) << "straight on from the ride's end";
}

class Cameras : public ::testing::Test {
 protected:
  Engine engine;
};

// 0.125 of the gap per second at 60 frames per second: about 0.2 % a frame.
TEST_F(Cameras, TheFollowCameraEasesTowardsItsTargetAndLooksAtIt) {
  GameObject* target = GameObject::Create("Target");
  auto* cam = GameObject::Create("Cam")->AddComponent<SmothCamerFollow>();
  cam->target = &target->transform();
  // With the target at the origin the camera wants to be at z = -10. It starts at -110, a gap of
  // 100, and after one frame 99.79 of it is left.
  cam->offset = {0.0f, 0.0f, -10.0f};
  cam->transform().set_position({0.0f, 0.0f, -110.0f});
  engine.RunFrame(kFrame);
  const float gap = glm::length(cam->transform().position() - glm::vec3(0.0f, 0.0f, -10.0f));
  EXPECT_NEAR(gap, 100.0f * (1.0f - 0.125f / 60.0f), 1e-3f);
  // Ten seconds close the gap only to about 29, so what is checked now is the direction of view
  // and not the place.
  for (int i = 0; i < 600; ++i) engine.RunFrame(kFrame);
  EXPECT_GT(glm::dot(cam->transform().forward(), glm::vec3(0, 0, 1)), 0.999f);
}

TEST_F(Cameras, TheMoveCameraSettlesBetweenItsTwoPoints) {
  auto* cam = GameObject::Create("Cam")->AddComponent<CameraMove>();
  cam->transform().set_position({10.0f, 2.5f, -5.0f});
  cam->cameraStartPosition = GameObject::Create("Start");
  cam->Target = GameObject::Create("End");
  cam->Speed = 5.0f;  // a tenth of the way at each 0.02 s step
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  // The component places the end point itself, 20 to the right of where the camera stood: 10 + 20
  // = 30.
  EXPECT_EQ(cam->Target->transform().position(), glm::vec3(30.0f, 2.5f, -5.0f));
  // Each step measures its tenth from the start point and not from the camera's present place: 10
  // + 0.1 * 20 = 12, however many steps have run. Steps that built on one another would have
  // carried it well past 12.
  EXPECT_LT(glm::length(cam->transform().position() - glm::vec3(12.0f, 2.5f, -5.0f)), 1e-4f);
}

TEST_F(Cameras, TheArrowTurnsAtMostItsSpeedAndEndsWithItsBackToTheTarget) {
  auto* arrow = GameObject::Create("Arrow")->AddComponent<TargetArrow>();
  GameObject* target = GameObject::Create("Target");
  target->transform().set_position({0.0f, 0.0f, 10.0f});  // straight ahead: the arrow must turn round
  arrow->target = &target->transform();
  const glm::vec3 before = arrow->transform().forward();
  engine.RunFrame(kFrame);
  // Rounding can push the dot product of two unit vectors just above 1, where acos gives NaN; the
  // clamp prevents that.
  const float turned = std::acos(glm::clamp(glm::dot(before, arrow->transform().forward()), -1.0f, 1.0f));
  // The component's own speed is left as it is, 1 rad/s, so one frame turns the arrow by 1/60 rad.
  EXPECT_NEAR(turned, 1.0f * kFrame, 1e-3f);
  EXPECT_EQ(TargetArrow::Instance.get(), arrow);
  // Half a turn at 1 rad/s takes about 189 frames; 400 leave ample room to settle.
  for (int i = 0; i < 400; ++i) engine.RunFrame(kFrame);
  EXPECT_GT(glm::dot(-arrow->transform().forward(), glm::vec3(0, 0, 1)), 0.999f);
}

TEST(LevelsDataMarkers, CollectDataCopiesTheNumberedMarkersUnderTheLevel) {
  Engine engine;
  GameObject* pos = GameObject::Create("Pos- (7)");
  pos->transform().set_position({3, 0, 4});
  GameObject* cam = GameObject::Create("CamPos- (7)");
  cam->transform().set_position({0, 5, -6});
  // Another level's marker, which must not be picked up for level 7.
  GameObject::Create("Pos- (8)");
  auto* data = GameObject::Create("Level")->AddComponent<LevelsData>();
  data->levelNo = 7;
  // Works without a single engine frame, as it would when levels are being authored.
  data->CollectData();
  ASSERT_TRUE(data->CarPos);
  ASSERT_TRUE(data->CamPos);
  EXPECT_NE(data->CarPos.get(), pos) << "a copy";
  EXPECT_EQ(data->CarPos->parent(), &data->gameObject());
  EXPECT_EQ(data->CarPos->transform().position(), glm::vec3(3, 0, 4));
  EXPECT_EQ(data->CamPos->transform().position(), glm::vec3(0, 5, -6));
}

// Three props rewound 0.1 s apart; each touch object is solid again afterwards.
TEST(ResetAnimatorRewind, PropsAreRewoundOneEveryTenthOfASecond) {
  Engine engine;
  auto* rewind = GameObject::Create("Level")->AddComponent<ResetAnimator>();
  std::vector<Animator*> anims;
  for (int i = 0; i < 3; ++i) {
    GameObject* prop = GameObject::Create("Prop" + std::to_string(i));
    GameObject* touch = GameObject::Create("Touch", prop);
    // Begins as a trigger, so the moment it turns solid shows when its prop was rewound.
    touch->AddComponent<BoxCollider>()->set_isTrigger(true);
    auto* a = prop->AddComponent<Animator>();
    // The clip lifts the touch object from 0 to 4 in one second, so after the 30 frames below it
    // stands at about 2.
    a->AddState("Up", AnimationClip::Make({.name = "Up", .length = 1.0f,
                                           .tracks = {{.path = "Touch", .property = AnimatedProperty::LocalPosition,
                                                       .keys = {{0.0f, glm::vec3(0.0f)}, {1.0f, glm::vec3(0, 4, 0)}}}}}));
    anims.push_back(a);
    rewind->ResetPostion.emplace_back(prop);
  }
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);  // half way up
  rewind->StartCoroutine(rewind->Delay_fun());
  const auto solid = [&](int i) {
    return !rewind->ResetPostion[static_cast<std::size_t>(i)]->transform().GetChild(0)->gameObject()
                .GetComponent<BoxCollider>()->isTrigger();
  };
  // Taken after the coroutine is started and before the next frame, so the times below count from
  // the start of the rewind.
  const double start = Time::time();
  // -1 means not solid yet; the first frame that finds a collider solid records the time, and
  // later frames leave it alone.
  std::vector<double> solidAt(3, -1.0);
  for (int f = 0; f < 40; ++f) {
    engine.RunFrame(kFrame);
    for (int i = 0; i < 3; ++i)
      if (solidAt[static_cast<std::size_t>(i)] < 0 && solid(i)) solidAt[static_cast<std::size_t>(i)] = Time::time() - start;
  }
  for (int i = 0; i < 3; ++i) {
    // The wait comes before each prop, the first included: 0.1, 0.2 and 0.3 s. The tolerance is a
    // little over one frame, since a change can be seen only at a frame's end.
    EXPECT_NEAR(solidAt[static_cast<std::size_t>(i)], 0.1 * (i + 1), 0.02) << i;
    // The animator has to be off as well, or it would go on lifting the object that was just put
    // back.
    EXPECT_FALSE(anims[static_cast<std::size_t>(i)]->enabled());
    // Down from about 2, which shows that the pose was rewound and not merely frozen.
    EXPECT_LT(rewind->ResetPostion[static_cast<std::size_t>(i)]->transform().GetChild(0)->localPosition().y, 0.5f);
  }
}

}  // namespace
}  // namespace parkade::test
