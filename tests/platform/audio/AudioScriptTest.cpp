/*
 * Makes two plays in C++ and then lets a text script query them, checking both the driver's return
 * value and its printed report. The script mixes passing and failing lines on purpose, so Run is
 * expected to return 1.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "AudioTestSupport.h"
#include "app/GameSession.h"
#include "app/ScriptDriver.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

namespace parkade::test {
namespace {

TEST(AudioScript, SoundsPrintsThePlaysInOrderAndAudioReadsASource) {
  GameSession session({});
  session.Boot(0);
  GameObject* beeper = GameObject::Create("ReverseCar_sound");
  DontDestroyOnLoad(beeper);
  auto* source = beeper->AddComponent<AudioSource>();
  source->clip = TestClip("beep", 1.0);
  source->loop = true;
  source->Play();
  // The label is changed after Play, yet the first play must still be listed as ReverseCar_sound.
  source->label = "LevelComplete";
  source->PlayOneShot(TestClip("fanfare", 0.5));
  std::ostringstream out;
  // At 60 frames a second the script's 30 frames make the 0.5 seconds it expects.
  ScriptDriver driver(session.engine(), 60.0f, out);
  std::istringstream script(
      "sounds\n"
      "expect sounds count 2\n"
      "expect sounds last LevelComplete\n"
      "frames 30\n"
      "expect audio ReverseCar_sound playing true\n"
      "expect audio ReverseCar_sound time 0.5\n"
      "expect audio listener 1\n"
      "expect audio ReverseCar_sound volume 2\n"
      "audio nowhere playing\n");
  EXPECT_EQ(driver.Run(script, "t.script"), 1);
  const std::string text = out.str();
  EXPECT_EQ(text.rfind("ReverseCar_sound\nLevelComplete\nok\nok\n", 0), 0u) << text;
  EXPECT_NE(text.find("5 passed, 2 failed"), std::string::npos) << text;
  EXPECT_NE(text.find("t.script:9"), std::string::npos) << "the unknown target names its line\n" << text;
}

}  // namespace
}  // namespace parkade::test
