// The audio manager: every effect kind's clip, the replay of NextClick, the music tracks and
// their fixed volumes, and one manager for the whole run.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreOperations.h"
#include "core/SoundManager.h"
#include "CoreTestSupport.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Operations.h"
#include "core/SceneOrder.h"

namespace parkade::test {
namespace {

using Plays = std::vector<std::string>;

// The samples are all zero, so a test tells clips apart by name alone. At 22050 samples a second,
// 22050 * 20 gives 441000 samples, while the longest run of frames in these tests is about one
// second.
AudioClipRef Clip(const std::string& name) {
  AudioClip c;
  c.name = name;
  c.samples.assign(22050 * 20, 0);  // 20 s: long enough never to end inside a test
  return AudioClip::Make(std::move(c));
}

// Every clip field holds a clip named after the field, so a test reads which field played.
SoundManager* MakeManager(const std::string& name) {
  // Both audio sources hang under this root, so the manager and its sources form one tree that is
  // kept or removed as a whole.
  GameObject* root = GameObject::Create(name);
  auto* m = root->AddComponent<SoundManager>();
  auto* bg = GameObject::Create("Music", root)->AddComponent<AudioSource>();
  bg->loop = true;
  m->BgAudioSource = bg;
  m->SfxAudioSource = GameObject::Create("Sfx", root)->AddComponent<AudioSource>();
  struct Field {
    // A pointer to member lets one table drive the assignments, pairing each clip field with the
    // text that becomes its clip's name.
    AudioClipRef SoundManager::* field;
    const char* name;
  };
  const Field fields[] = {
      {&SoundManager::MainMenuMusic, "MainMenuMusic"}, {&SoundManager::GamePlayMusic, "GamePlayMusic"},
      {&SoundManager::GameSplash, "GameSplash"},       {&SoundManager::LevelComplete, "LevelComplete"},
      {&SoundManager::LevelFailed, "LevelFailed"},     {&SoundManager::Death, "Death"},
      {&SoundManager::CheckPoint, "CheckPoint"},       {&SoundManager::EngineSound, "EngineSound"},
      {&SoundManager::ButtonPress, "ButtonPress"},     {&SoundManager::Reverse, "Reverse"},
      {&SoundManager::CoinCount, "CoinCount"},         {&SoundManager::GearShift_Sound, "GearShift_Sound"},
      {&SoundManager::SettingSound, "SettingSound"},   {&SoundManager::NextSound, "NextSound"},
      {&SoundManager::BoomBarrierSound, "BoomBarrierSound"},
      {&SoundManager::LeftUpDownSound, "LeftUpDownSound"},
      {&SoundManager::EngineStart, "EngineStart"},     {&SoundManager::StoreSound, "StoreSound"},
      {&SoundManager::Coins_CountSound, "Coins_CountSound"},
      {&SoundManager::CountDown, "CountDown"},
      {&SoundManager::CurrencyItemPurchase, "CurrencyItemPurchase"},
      {&SoundManager::VirtualItemPurchase, "VirtualItemPurchase"},
  };
  // The dot binds tighter than ->*, so f.field is read first and then applied to m, which needs no
  // parentheses.
  for (const Field& f : fields) m->*f.field = Clip(f.name);
  // The two volumes differ from each other and from the 0.9 a test sets later, so a volume reading
  // shows which one is in force.
  m->BgMainMenuVolume = 0.6f;
  m->BgGamePlayVolume = 0.4f;
  return m;
}

// Each test gets a fresh fixture, and so its own engine, manager and play log. Tests act on the
// manager, step time with RunFrame, then read the result from the audio sources and from
// RecordedPlays. That is why some tests can compare the whole log with an exact list.
class Sounds : public ::testing::Test {
 protected:
  void SetUp() override {
    // The unique_ptr moves into the engine, and the fixture keeps the returned pointer only to
    // read the log of plays.
    audio = engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
    RegisterCoreOperations();
    SceneOrder::Install(engine.sceneManager());
    manager = MakeManager("SoundManager");
    // One frame passes here, so a test body meets the manager after its first frame, not freshly
    // built.
    engine.RunFrame(kFrame);
  }
  std::string SfxClip() const {
    const AudioClipRef& c = manager->SfxAudioSource->clip;
    // With no clip set this gives an empty string, so a comparison fails with a readable message
    // instead of dereferencing null.
    return c ? c->name : "";
  }

  // Declared first, so it is destroyed last; the two raw pointers below point at objects living
  // inside it.
  Engine engine;
  AudioSystem* audio = nullptr;
  SoundManager* manager = nullptr;
};

struct EffectCase {
  SoundType kind;
  const char* clip;  // nullptr: no clip of its own, the last one plays again
};

TEST_F(Sounds, EachEffectKindPlaysItsOwnClipAndTheClipLessKindsReplayTheLast) {
  const EffectCase cases[] = {
      {SoundType::GameSplash, "GameSplash"},
      {SoundType::MenuMusic, nullptr},
      {SoundType::GamePlayMusic, nullptr},
      {SoundType::LevelComplete, "LevelComplete"},
      {SoundType::Reverse, "Reverse"},
      {SoundType::Coin_Count, "CoinCount"},
      {SoundType::GearShift_Sound, "GearShift_Sound"},
      {SoundType::SettingClick, "SettingSound"},
      {SoundType::NextClick, nullptr},
      {SoundType::BoomBarrierSound, "BoomBarrierSound"},
      {SoundType::LeftUpDownSound, "LeftUpDownSound"},
      {SoundType::NextSound, "NextSound"},
      {SoundType::EngineStart, "EngineStart"},
      {SoundType::StoreSound, "StoreSound"},
      {SoundType::CoinCountSound, "Coins_CountSound"},
      {SoundType::LevelFailed, "LevelFailed"},
      {SoundType::ButtonPressed, "ButtonPress"},
      {SoundType::CountDown, "CountDown"},
      {SoundType::VirtualItemPurchased, "VirtualItemPurchase"},
      {SoundType::DeathSound, "Death"},
      {SoundType::CheckPointSound, "CheckPoint"},
      {SoundType::EngineClip, "EngineSound"},
      {SoundType::CurrencyItemPurchase, "CurrencyItemPurchase"},
  };
  // A kind added to the enum without a row here stops the test before the loop.
  ASSERT_EQ(std::size(cases), static_cast<std::size_t>(kSoundTypeCount));
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(SoundTypeName(c.kind));
    // Every row starts from the same known clip. For NextClick, whose clip is nullptr, the source
    // must therefore still hold "SettingSound" afterwards.
    manager->PlaySingleSFX(SoundType::SettingClick);
    // Moves the playhead off zero; without this frame the check for time 0 would pass even if the
    // second play did not restart the source.
    engine.RunFrame(kFrame);
    manager->PlaySingleSFX(c.kind);
    EXPECT_EQ(SfxClip(), c.clip ? c.clip : "SettingSound");
    EXPECT_TRUE(manager->SfxAudioSource->isPlaying());
    EXPECT_EQ(manager->SfxAudioSource->time(), 0.0f) << "played from its start";
    // The log holds the kind asked for, not the clip heard: NextClick is logged as "NextClick"
    // though another clip sounds. Only the last entry is compared because the SettingClick plays
    // are logged too.
    EXPECT_EQ(audio->RecordedPlays().back(), SoundTypeName(c.kind));
    EXPECT_FALSE(manager->BgAudioSource->isPlaying()) << "an effect never starts the music";
  }
}

TEST_F(Sounds, NextClickRightAfterAButtonPressPlaysTheButtonPressAgain) {
  manager->PlaySingleSFX(SoundType::ButtonPressed);
  // Ten frames take the playhead to about a sixth of a second, so a reading of 0 after NextClick
  // proves a restart.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  manager->PlaySingleSFX(SoundType::NextClick);
  EXPECT_EQ(SfxClip(), "ButtonPress");
  EXPECT_EQ(manager->SfxAudioSource->time(), 0.0f) << "the replay starts over";
  EXPECT_EQ(audio->RecordedPlays(), (Plays{"ButtonPressed", "NextClick"}));
}

TEST_F(Sounds, AMusicTrackRestartsAtItsOwnVolumeAndOtherKindsDoNothing) {
  manager->PlayMusicLoop(SoundType::GamePlayMusic);
  // Sixty frames come to about one second; the tolerance of 0.05 allows for roughly three frames.
  for (int i = 0; i < 60; ++i) engine.RunFrame(kFrame);
  // Both tracks play through this one source, so the pointer stays good for the checks after each
  // switch.
  AudioSource* bg = manager->BgAudioSource.get();
  EXPECT_NEAR(bg->time(), 1.0f, 0.05f);
  manager->ChangeBgVolume(0.9f);  // the player's music volume

  manager->PlayMusicLoop(SoundType::GamePlayMusic);
  EXPECT_EQ(bg->time(), 0.0f) << "restarted from the beginning";
  EXPECT_FLOAT_EQ(bg->volume, 0.4f) << "the track's own volume replaces the player's";
  EXPECT_EQ(bg->clip->name, "GamePlayMusic");

  manager->PlayMusicLoop(SoundType::MenuMusic);
  EXPECT_EQ(bg->clip->name, "MainMenuMusic");
  EXPECT_FLOAT_EQ(bg->volume, 0.6f);
  // Takes the menu track past 0, so that a wrongly restarted track would differ from the time
  // saved next.
  engine.RunFrame(kFrame);

  const float played = bg->time();
  // LevelComplete is an effect kind, not a music track. Clip, time and playing state must stay as
  // they were, and the log must gain no fourth entry.
  manager->PlayMusicLoop(SoundType::LevelComplete);
  EXPECT_EQ(bg->clip->name, "MainMenuMusic");
  EXPECT_EQ(bg->time(), played);
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(audio->RecordedPlays(), (Plays{"GamePlayMusic", "GamePlayMusic", "MenuMusic"}));

  // No frame runs between pausing and resuming, so the time must match exactly: resuming continues
  // the track and does not start it over.
  manager->PauseMusic();
  EXPECT_FALSE(bg->isPlaying());
  manager->UnPauseMusic();
  EXPECT_TRUE(bg->isPlaying());
  EXPECT_EQ(bg->time(), played);
}

TEST_F(Sounds, ASecondSoundManagerRemovesItselfAndTheFirstPlaysOnUndisturbed) {
  // Build index 1 gets a scene whose only step makes a second, complete manager with its own
  // sources and clips.
  engine.sceneManager().SetBuilder(1, [](SceneBuild& b) {
    b.Step([](Scene&) { MakeManager("SoundManager copy"); });
  });
  ASSERT_EQ(SoundManager::Instance.get(), manager);
  EXPECT_TRUE(manager->SoumdManagerAvailable);
  manager->PlayMusicLoop(SoundType::MenuMusic);
  // About half a second of play. A track restarted by the load would be only a frame or so in,
  // well short of the saved time, so the later comparison can tell the two apart.
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);
  const float before = manager->BgAudioSource->time();

  engine.LoadSceneNow(1);
  engine.RunFrame(kFrame);
  EXPECT_EQ(SoundManager::Instance.get(), manager) << "the first one survived the load";
  EXPECT_EQ(GameObject::Find("SoundManager copy"), nullptr);
  EXPECT_TRUE(manager->BgAudioSource->isPlaying());
  EXPECT_GT(manager->BgAudioSource->time(), before) << "not restarted";
  // A single entry shows that neither the load nor the copy started any music.
  EXPECT_EQ(audio->RecordedPlays(), (Plays{"MenuMusic"}));
}

TEST_F(Sounds, ScenesReachTheManagerThroughItsNamedOperations) {
  // The operation is found by its text name and the kind travels as an int. ASSERT stops the test
  // if the call is not accepted, since the checks after it would then say nothing.
  ASSERT_TRUE(Operations::Call(*manager, "SoundManager.PlaySingleSFX", {static_cast<int>(SoundType::CountDown)}));
  EXPECT_EQ(SfxClip(), "CountDown");
  ASSERT_TRUE(Operations::Call(*manager, "SoundManager.ChangeSfxVolume", {0.25f}));
  EXPECT_FLOAT_EQ(manager->SfxAudioSource->volume, 0.25f);
  ASSERT_TRUE(Operations::Call(*manager, "SoundManager.PlayMusicLoop", {static_cast<int>(SoundType::GamePlayMusic)}));
  // Needed before the stop: otherwise the final check would also pass if the music had never
  // started.
  EXPECT_TRUE(manager->BgAudioSource->isPlaying());
  ASSERT_TRUE(Operations::Call(*manager, "SoundManager.StopMusic", {}));
  EXPECT_FALSE(manager->BgAudioSource->isPlaying());
}

}  // namespace
}  // namespace parkade::test
