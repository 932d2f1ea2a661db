/*
 * Runs the SDL_mixer backend on SDL's dummy driver, checking that voices stay independent and that
 * clips without samples are refused. A voice id of 0 means that nothing was started.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "platform/audio/SdlMixerBackend.h"

namespace parkade::test {
namespace {

// SDL's dummy driver: a real mixer without sound hardware.
class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string why;
    // Open reports failure through an empty pointer and a reason, and the assertion prints that
    // reason.
    backend = SdlMixerBackend::Open(&why);
    ASSERT_TRUE(backend) << why;
  }
  std::unique_ptr<SdlMixerBackend> backend;
};

TEST_F(SdlMixerBackendTest, VoicesKeepTheirOwnChannelsPastTheFirstThirtyTwo) {
  AudioClipRef clip = TestClip("tone", 0.5);
  std::vector<VoiceId> voices;
  for (int i = 0; i < 40; ++i) voices.push_back(backend->Start(clip, true, 0.5f));
  for (VoiceId v : voices) ASSERT_NE(v, 0u);
  EXPECT_EQ(backend->voiceCount(), 40u);
  backend->Stop(voices[3]);
  backend->SetPaused(voices[4], true);
  backend->SetListenerVolume(0.5f);
  EXPECT_FLOAT_EQ(backend->EffectiveGain(voices[3]), 0.0f);
  EXPECT_FLOAT_EQ(backend->EffectiveGain(voices[4]), 0.0f);
  // SDL_mixer keeps volumes as whole steps up to 128, so a gain can be off by a fraction of 1/128,
  // which the 0.01 allows for.
  EXPECT_NEAR(backend->EffectiveGain(voices[5]), 0.25f, 0.01f);
  const VoiceId again = backend->Start(clip, false, 1.0f);  // takes the freed channel
  EXPECT_NEAR(backend->EffectiveGain(again), 0.5f, 0.01f);
  EXPECT_NEAR(backend->EffectiveGain(voices[5]), 0.25f, 0.01f) << "the new voice leaves the others alone";
  // Forty voices, less the stopped one, plus the new one. The paused voice still counts.
  EXPECT_EQ(backend->voiceCount(), 40u);
}

TEST_F(SdlMixerBackendTest, EmptyClipsDoNotStart) {
  EXPECT_EQ(backend->Start(nullptr, false, 1.0f), 0u);
  EXPECT_EQ(backend->Start(AudioClip::Make({}), false, 1.0f), 0u);
  EXPECT_EQ(backend->voiceCount(), 0u);
}

}  // namespace
}  // namespace parkade::test
