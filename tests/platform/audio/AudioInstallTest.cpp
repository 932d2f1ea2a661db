/*
 * Runs InstallAudio once for each table row and checks which backend ends up behind the
 * AudioSystem, told apart by name. The row's SDL driver goes into the environment before the
 * engine is built, so it is in place whenever a device is opened. Headless rows are judged
 * straight after installation, while windowed rows must start a sound first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/PlatformOptions.h"

namespace parkade::test {
namespace {

struct BackendCase {
  const char* name;
  bool headless;
  const char* driver;  // SDL_AUDIODRIVER
  const char* want;
};
void PrintTo(const BackendCase& c, std::ostream* os) { *os << c.name; }

class AudioInstall : public ::testing::TestWithParam<BackendCase> {};

TEST_P(AudioInstall, PicksTheDeviceOrFallsBackToSilence) {
  const BackendCase& c = GetParam();
  setenv("SDL_AUDIODRIVER", c.driver, 1);
  Engine engine;
  PlatformOptions options;
  options.headless = c.headless;
  InstallAudio(engine, options);
  AudioSystem* audio = engine.GetSystem<AudioSystem>();
  ASSERT_TRUE(audio);
  if (!c.headless) {
    // A window opens its device with the first sound, not before.
    EXPECT_EQ(std::string(audio->backend().name()), "unopened");
    // A short silent clip is enough to force the choice: with no_such_driver the name goes from
    // "unopened" to "null" here.
    audio->backend().Start(AudioClip::Make({.name = "tick", .samples = std::vector<std::int16_t>(64)}), false, 1.0f);
  }
  EXPECT_EQ(std::string(audio->backend().name()), c.want);
  EXPECT_EQ(AudioSystem::Current(), audio);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioInstall,
    ::testing::Values(BackendCase{"HeadlessIsSilentEvenWithADevice", true, "dummy", "null"},
                      BackendCase{"WindowedOpensTheDevice", false, "dummy", "SDL_mixer"},
                      BackendCase{"WindowedWithoutADeviceFallsBack", false, "no_such_driver", "null"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace parkade::test
