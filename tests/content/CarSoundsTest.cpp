// The player's car in a parking run: its engine hum follows the drive, and its parking
// sensors beep faster as an obstacle comes closer to either bumper.
#include <string>

#include "GamePlayFixture.h"
#include "parking/CarSounds.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/device/Input.h"
#include "platform/physics/BoxCollider.h"

namespace parkade::test {
namespace {

// Checks the beep and impact rules as plain functions of distance and speed, with no scene; the
// tests after it hear the same sounds in a booted run. The starting value of 10 only has to be
// longer than the first period, so that each distance can be compared with the one before.
TEST(CarSoundsRules, BeepsComeFasterAsTheObstacleNearsAndHarderTouchesSoundLouder) {
  EXPECT_EQ(CarSounds::BeepPeriod(CarSounds::kSensorRange + 0.01f), 0.0f) << "out of range: quiet";
  float previous = 10.0f;
  for (const float metres : {1.5f, 1.2f, 0.9f, 0.6f, 0.3f}) {
    const float period = CarSounds::BeepPeriod(metres);
    EXPECT_GT(period, 0.0f) << metres;
    EXPECT_LT(period, previous) << metres;
    previous = period;
  }
  // Very close obstacles all share the shortest period, so the beeps stop speeding up there.
  EXPECT_FLOAT_EQ(CarSounds::BeepPeriod(0.05f), CarSounds::kFastestBeep);
  EXPECT_LT(CarSounds::ImpactVolume(2.0f), CarSounds::ImpactVolume(10.0f));
  EXPECT_LE(CarSounds::ImpactVolume(80.0f), 1.0f);
  EXPECT_GT(CarSounds::ImpactVolume(0.0f), 0.0f);
}

class CarSoundsRun : public GamePlayFixture {
 protected:
  // A failed landing is fatal here, so the test body is skipped instead of measuring a car that is
  // not yet in play.
  void SetUp() override {
    Boot();
    ASSERT_TRUE(Land());
  }
  CarSounds& Sounds() { return *Car()->GetComponent<CarSounds>(); }
  // A wall across the car's path, `metres` from its front (+1) or rear (-1) bumper.
  GameObject* WallAt(float end, float metres) {
    const BoxCollider* body = Car()->GetComponentInChildren<BoxCollider>();
    const float bumper = body->center().z + end * body->size().z * 0.5f;
    GameObject* wall = GameObject::Create("SensorWall");
    // Places the wall's near face, not its centre, at the asked distance; 0.1 is half its
    // thickness. With a bumper at z = 2 and 1.3 metres asked, the centre lies at 3.4 and the face
    // at 3.3. For the rear, `end` flips both signs.
    wall->transform().SetPositionAndRotation(Car()->transform().TransformPoint({0.0f, 0.5f, bumper + end * (metres + 0.1f)}),
                                             Car()->transform().rotation());
    wall->AddComponent<BoxCollider>()->set_size({4.0f, 1.0f, 0.2f});
    return wall;
  }
};

TEST_F(CarSoundsRun, TheEngineHumPlaysInTheRunAndRisesWithTheDrive) {
  auto* engine = Car()->GetComponent<EngineSound>();
  ASSERT_NE(engine, nullptr);
  EXPECT_TRUE(engine->enabled());
  EXPECT_TRUE(engine->idle()->isPlaying());
  const float idle = engine->load();
  Input::SetScriptDrive({.throttle = 1.0f}, true);
  Seconds(3.0);
  EXPECT_GT(engine->load(), idle + 0.4f);
  Input::SetScriptDrive({}, false);
}

TEST_F(CarSoundsRun, SensorsBeepFasterAsAnObstacleNearsEitherBumper) {
  for (const float end : {1.0f, -1.0f}) {
    SCOPED_TRACE(end > 0 ? "front" : "rear");
    // Counts only the beeps of its own three seconds, by difference, since the counter runs on
    // through the whole test. The wall is destroyed before returning, or it would be the nearest
    // obstacle in the next measurement.
    auto beepsIn = [&](float metres) {
      GameObject* wall = WallAt(end, metres);
      Frames(2);
      const int before = Sounds().beeps();
      Seconds(3.0);
      const int beeps = Sounds().beeps() - before;
      EXPECT_NEAR(Sounds().nearestObstacle(), metres, 0.1f);
      Destroy(wall);
      Frames(2);
      return beeps;
    };
    const int far = beepsIn(1.3f);
    const int near = beepsIn(0.4f);
    EXPECT_GT(far, 1);
    EXPECT_GT(near, far * 2);
  }
  Frames(2);
  const int before = Sounds().beeps();
  Seconds(2.0);
  EXPECT_EQ(Sounds().beeps(), before) << "nothing near: quiet";
}

}  // namespace
}  // namespace parkade::test
