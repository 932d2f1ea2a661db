/*
 * Checks that an EngineSound spreads its volume over an idle and a pulling loop according to the
 * load, and that both loops follow the component's enabled state. Gains are read through the
 * AudioSystem after a frame has run, so the tests see what the backend was told.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

class EngineSoundTest : public ::testing::Test, public AudioEngine {
 protected:
  GameObject* car = GameObject::Create("Car");
  EngineSound* engineSound = car->AddComponent<EngineSound>();
};

TEST_F(EngineSoundTest, CrossFadesFromIdleToPullingWithEqualPower) {
  engineSound->volume = 0.5f;
  ASSERT_TRUE(engineSound->idle() && engineSound->pulling());
  EXPECT_TRUE(engineSound->idle()->isPlaying());
  EXPECT_TRUE(engineSound->pulling()->isPlaying());
  struct Row {
    float load, idle, pulling;
  };
  // Loads outside 0 to 1 behave like the nearest end: 2 gives the same gains as 1, and -1 the same
  // as 0.
  for (const Row r : {Row{0.0f, 0.5f, 0.0f}, Row{1.0f, 0.0f, 0.5f}, Row{2.0f, 0.0f, 0.5f}, Row{-1.0f, 0.5f, 0.0f}}) {
    engineSound->set_load(r.load);
    RunFor(kStep);  // the backend hears of volume changes when the frame moves playback on
    EXPECT_NEAR(audio->EffectiveGain(*engineSound->idle()), r.idle, 1e-6f) << r.load;
    EXPECT_NEAR(audio->EffectiveGain(*engineSound->pulling()), r.pulling, 1e-6f) << r.load;
  }
  engineSound->set_load(0.5f);
  RunFor(kStep);
  const float a = audio->EffectiveGain(*engineSound->idle()), b = audio->EffectiveGain(*engineSound->pulling());
  // Equal power keeps the sum of squares at 0.5 * 0.5 = 0.25. A linear fade would give 0.25 for
  // each loop and a sum of only 0.125.
  EXPECT_NEAR(a * a + b * b, 0.25f, 1e-5f) << "no dip in loudness half-way";
}

TEST_F(EngineSoundTest, DisablingSilencesBothLoopsAndACopyReusesItsSources) {
  engineSound->set_enabled(false);
  EXPECT_EQ(audio->backend().voiceCount(), 0u);
  GameObject* copy = Instantiate(car);
  // The copy arrives with both sources, and a component that added its own again would make four.
  EXPECT_EQ(copy->GetComponents<AudioSource>().size(), 2u);
  copy->GetComponent<EngineSound>()->set_enabled(true);
  EXPECT_EQ(audio->backend().voiceCount(), 2u);
}

}  // namespace
}  // namespace parkade::test
