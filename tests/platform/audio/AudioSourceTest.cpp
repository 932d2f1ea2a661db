/*
 * Pins down how an AudioSource behaves as frames pass: its playing and paused states, the gain
 * that is heard, the record of plays and the life of its voices. The fixtures combine a gtest base
 * with AudioEngine, so a test can steer the source directly and then ask the audio system what
 * came of it. Playback is moved on by RunFor in frames of 1/16 second, which is why the durations
 * are multiples of that and compare exactly. The last test uses a bare Engine to show what is left
 * without the audio service.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AudioTestSupport.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

// Bases are constructed before members, so the engine and its AudioSystem already exist when the
// object and source below are created. GameObject::Create is handed no engine, so this order
// matters.
class AudioSourceTest : public ::testing::Test, public AudioEngine {
 protected:
  GameObject* object = GameObject::Create("ReverseCar_sound");
  AudioSource* source = object->AddComponent<AudioSource>();
};

// ---- the state table of AudioSource.h ----

struct StateCase {
  const char* name;
  bool loop;
  bool playOnAwake;
  const char* steps;  // commands, and numbers: seconds of frames to run
  bool wantPlaying;
  bool wantPaused;
  float wantTime;
  std::size_t wantPlays;
};
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name << " [" << c.steps << "]"; }

class AudioSourceStates : public AudioSourceTest, public ::testing::WithParamInterface<StateCase> {
 protected:
  // Takes the words from left to right. A word that is no command goes to std::stod, so a misspelt
  // command throws instead of being skipped. "play 0.25 pause 0.5" becomes Play, 4 frames, Pause,
  // 8 frames.
  void RunSteps(const std::string& steps) {
    std::istringstream words(steps);
    for (std::string w; words >> w;) {
      if (w == "play") source->Play();
      else if (w == "pause") source->Pause();
      else if (w == "unpause") source->UnPause();
      else if (w == "stop") source->Stop();
      else if (w == "disable") source->set_enabled(false);
      else if (w == "enable") source->set_enabled(true);
      else if (w == "timescale0") Time::set_timeScale(0.0f);
      else RunFor(std::stod(w));
    }
  }
};

TEST_P(AudioSourceStates, FollowTheTable) {
  const StateCase& c = GetParam();
  // The source is set up while disabled, so that the enable below finds the clip and playOnAwake
  // already in place. That is how the row with only "0.25" as its steps can expect a play.
  source->set_enabled(false);
  source->clip = TestClip("beep", 1.0);
  source->loop = c.loop;
  source->playOnAwake = c.playOnAwake;
  source->set_enabled(true);
  RunSteps(c.steps);
  EXPECT_EQ(source->isPlaying(), c.wantPlaying);
  EXPECT_EQ(source->isPaused(), c.wantPaused);
  EXPECT_FLOAT_EQ(source->time(), c.wantTime);
  EXPECT_EQ(audio->RecordedPlays().size(), c.wantPlays);
  // The backend holds a voice exactly while the source has a clip going (playing or paused).
  EXPECT_EQ(audio->backend().voiceCount(), c.wantPlaying || c.wantPaused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudioSourceStates,
    ::testing::Values(
        StateCase{"Plays", false, false, "play 0.25", true, false, 0.25f, 1},
        StateCase{"PauseHolds", false, false, "play 0.25 pause 0.5", false, true, 0.25f, 1},
        StateCase{"UnPauseGoesOn", false, false, "play 0.25 pause 0.5 unpause 0.25", true, false, 0.5f, 1},
        StateCase{"PlayRestarts", false, false, "play 0.5 play 0.25", true, false, 0.25f, 2},
        StateCase{"PlayWhilePausedRestarts", false, false, "play 0.5 pause play 0.125", true, false, 0.125f, 2},
        StateCase{"StopEnds", false, false, "play 0.25 stop 0.25", false, false, 0.0f, 1},
        StateCase{"UnPauseAfterStopIsSilent", false, false, "play 0.25 stop unpause 0.25", false, false, 0.0f, 1},
        StateCase{"PauseBeforePlayIsNothing", false, false, "pause unpause 0.25", false, false, 0.0f, 0},
        StateCase{"ClipRunsOut", false, false, "play 1.25", false, false, 0.0f, 1},
        StateCase{"LoopWrapsAround", true, false, "play 1.25", true, false, 0.25f, 1},
        StateCase{"RealTimeIgnoresTimeScale", false, false, "timescale0 play 0.5", true, false, 0.5f, 1},
        StateCase{"DisabledSourceDoesNotPlay", false, false, "disable play 0.25", false, false, 0.0f, 0},
        StateCase{"DisablingStops", true, false, "play 0.25 disable 0.25", false, false, 0.0f, 1},
        StateCase{"PlayOnAwakeStartsWhenEnabled", false, true, "0.25", true, false, 0.25f, 1},
        StateCase{"PlayOnAwakeStartsAgainOnEnable", true, true, "0.5 disable enable 0.25", true, false, 0.25f, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- what the listener hears ----

TEST_F(AudioSourceTest, EffectiveGainIsSourceVolumeTimesListenerVolumeAndSilentWhilePaused) {
  source->clip = TestClip("music", 4.0);
  source->volume = 0.5f;
  AudioListener::set_volume(0.5f);
  source->Play();
  EXPECT_FLOAT_EQ(audio->EffectiveGain(*source), 0.25f);
  source->volume = 1.0f;  // a slider moved while the track plays
  // A changed source volume reaches the voice when a frame moves playback on, so one frame has to
  // run before the gain is read.
  RunFor(kStep);
  EXPECT_FLOAT_EQ(audio->EffectiveGain(*source), 0.5f);
  source->Pause();
  EXPECT_FLOAT_EQ(audio->EffectiveGain(*source), 0.0f);
  source->UnPause();
  AudioListener::set_volume(0.0f);  // the master sound toggle
  // No frame runs between the change and this check, so the listener volume must act at once.
  EXPECT_FLOAT_EQ(audio->EffectiveGain(*source), 0.0f);
  EXPECT_TRUE(source->isPlaying()) << "muting does not stop sources";
  AudioListener::set_volume(3.0f);
  // A listener volume above 1 is held at 1, so the gain is 1 and not 3.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
  EXPECT_FLOAT_EQ(audio->EffectiveGain(*source), 1.0f);
}

TEST_F(AudioSourceTest, OneShotsOverlapTheMainClipAndEndOnTheirOwn) {
  source->clip = TestClip("engine", 2.0);
  source->loop = true;
  source->Play();
  source->PlayOneShot(TestClip("click", 0.25), 0.5f);
  source->PlayOneShot(TestClip("clack", 0.5));
  EXPECT_EQ(audio->backend().voiceCount(), 3u);
  // After 6 frames the 0.25-second click is over and the 0.5-second clack has 0.125 seconds left.
  RunFor(0.375);
  EXPECT_EQ(source->oneShotsPlaying(), 1u);
  source->Pause();
  RunFor(1.0);
  EXPECT_EQ(source->oneShotsPlaying(), 1u) << "a paused one-shot holds";
  source->UnPause();
  // This covers the 0.125 seconds that the clack still had when it was paused.
  RunFor(0.25);
  EXPECT_EQ(source->oneShotsPlaying(), 0u);
  EXPECT_TRUE(source->isPlaying());
  // 0.375 before the pause plus 0.25 after it; the paused second does not count.
  EXPECT_FLOAT_EQ(source->time(), 0.625f);
  source->PlayOneShot(nullptr);
  EXPECT_EQ(audio->backend().voiceCount(), 1u);
}

// ---- the record of plays ----

TEST_F(AudioSourceTest, EveryPlayIsRecordedInOrderUnderItsLabelOrItsObjectName) {
  GameObject* manager = GameObject::Create("SoundManager");
  auto* sfx = manager->AddComponent<AudioSource>();
  sfx->clip = TestClip("fx", 0.5);
  source->clip = TestClip("beep", 1.0);
  sfx->label = "ButtonPressed";
  sfx->Play();
  source->Play();
  sfx->label = "GearShift_Sound";
  sfx->PlayOneShot(TestClip("shift", 0.25));
  sfx->label = "";
  sfx->Play();
  source->UnPause();  // resuming is not a new play
  sfx->clip = nullptr;
  sfx->label = "NextClick";
  sfx->Play();  // silent, but the game asked for it
  sfx->PlayOneShot(nullptr);
  // The NextClick entry comes from Play without a clip. PlayOneShot(nullptr) adds nothing, or that
  // label would be listed twice.
  const std::vector<std::string> want = {"ButtonPressed", "ReverseCar_sound", "GearShift_Sound", "SoundManager",
                                         "NextClick"};
  EXPECT_EQ(audio->RecordedPlays(), want);
  EXPECT_FALSE(sfx->isPlaying());
}

// ---- voices follow their objects ----

TEST_F(AudioSourceTest, DestroyingOrUnloadingAPlayingSourceFreesItsVoiceAndKeptSourcesPlayOn) {
  engine.sceneManager().SetBuildList({{"StartUp", {}}, {"Level", {}}});
  // Gives build index 1, "Level", some content, so that the LoadSceneNow(1) below has a scene to
  // build.
  engine.sceneManager().SetBuilder(1, [](SceneBuild& b) { b.Step([](Scene& s) { s.Create("empty"); }); });
  GameObject* kept = GameObject::Create("music");
  auto* music = kept->AddComponent<AudioSource>();
  DontDestroyOnLoad(kept);
  music->clip = TestClip("loop", 8.0);
  music->loop = true;
  music->Play();
  source->clip = TestClip("beep", 1.0);
  source->loop = true;
  source->Play();
  GameObject* trap = GameObject::Create("SpikeTrigger");
  auto* spikes = trap->AddComponent<AudioSource>();
  // Two sources share one clip here, so freeing the voice of one must not disturb the other.
  spikes->clip = source->clip;
  spikes->Play();
  ASSERT_EQ(audio->backend().voiceCount(), 3u);

  Destroy(trap);
  // Only a quarter of the 1-second clip passes, so a voice that is gone by now was freed by
  // Destroy and did not simply run out.
  RunFor(0.25);
  EXPECT_EQ(audio->backend().voiceCount(), 2u);
  engine.LoadSceneNow(1);
  EXPECT_EQ(audio->backend().voiceCount(), 1u);
  RunFor(0.25);
  EXPECT_TRUE(music->isPlaying());
  // 0.25 seconds before the load and 0.25 after it: changing scenes neither restarts the kept
  // source nor moves it on.
  EXPECT_FLOAT_EQ(music->time(), 0.5f);
  EXPECT_EQ(audio->sourcesPlaying(), 1u);
}

TEST(AudioWithoutService, SourcesKeepTheirStateAndTheListenerHoldsItsValue) {
  Engine bare;
  auto* s = GameObject::Create("horn")->AddComponent<AudioSource>();
  s->clip = TestClip("horn", 0.5);
  s->Play();
  bare.RunFrame(kStep);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f) << "nothing moves playback on without the audio service";
  AudioListener::set_volume(0.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);
  // The listener volume is static, so it is put back to full for tests that run later in the same
  // process.
  AudioListener::set_volume(1.0f);
}

}  // namespace
}  // namespace parkade::test
