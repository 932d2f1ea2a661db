/*
 * Counts how often a LazyAudioBackend calls its opening function, with a NullAudioBackend standing
 * in for the device. Calls made before the first voice must not open it, but a listener volume set
 * then must still apply afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/LazyAudioBackend.h"
#include "platform/audio/NullAudioBackend.h"

namespace parkade::test {
namespace {

struct Opening {
  int opened = 0;
  NullAudioBackend* real = nullptr;
  // The lambda captures this, so an Opening has to stay at the address where it was built.
  LazyAudioBackend backend{[this] {
    ++opened;
    auto b = std::make_unique<NullAudioBackend>();
    real = b.get();
    return b;
  }};
};

AudioClipRef Clip() { return AudioClip::Make({.name = "beep", .samples = std::vector<std::int16_t>(100)}); }

TEST(LazyAudioBackend, OpensTheDeviceAtTheFirstVoiceOnlyAndKeepsTheListenerVolume) {
  Opening o;
  o.backend.SetListenerVolume(0.25f);
  // Voice 1 was never started, so these three calls must pass without effect.
  o.backend.SetGain(1, 0.5f);
  o.backend.SetPaused(1, true);
  o.backend.Stop(1);
  EXPECT_EQ(o.opened, 0) << "volume and voice changes before any voice open nothing";
  EXPECT_EQ(o.backend.voiceCount(), 0u);
  EXPECT_FALSE(o.backend.opened());

  const VoiceId v = o.backend.Start(Clip(), false, 0.8f);
  ASSERT_EQ(o.opened, 1);
  EXPECT_NE(v, 0u);
  EXPECT_FLOAT_EQ(o.backend.EffectiveGain(v), 0.8f * 0.25f) << "the earlier listener volume reached the device";
  o.backend.Start(Clip(), true, 1.0f);
  EXPECT_EQ(o.opened, 1) << "opened once";
  EXPECT_EQ(o.backend.voiceCount(), 2u);
  o.backend.SetListenerVolume(1.0f);
  EXPECT_FLOAT_EQ(o.backend.EffectiveGain(v), 0.8f);
}

}  // namespace
}  // namespace parkade::test
