/*
 * Checks the two kinds of UiAnimation, a pulse in scale and a bob in position. Both start from the
 * element's own values at Play and must put those back exactly when the animation ends, by Stop or
 * by deactivating the object.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimTestSupport.h"
#include "platform/anim/UiAnimation.h"
#include "platform/scene/Time.h"

namespace parkade::test {
namespace {

class UiAnimationTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* arrow = GameObject::Create("arrow");
  UiAnimation* anim = arrow->AddComponent<UiAnimation>();
};

TEST_F(UiAnimationTest, PulseSwellsSmoothlyOnPauseAndStopPutsTheElementBack) {
  arrow->transform().set_localScale(glm::vec3(2.0f));
  anim->amount = 0.1f;
  anim->period = 1.0f;
  Time::set_timeScale(0.0f);  // a pause panel: the pulse keeps going
  anim->Play();
  // The low and high marks start outside the possible range so that the first frame replaces them.
  // `last` starts at the resting scale, so a jump on the first frame counts as well.
  float lo = 10.0f, hi = 0.0f, biggestStep = 0.0f, last = 2.0f;
  // 32 steps of 1/16 s cover two full periods, so the seam between periods is checked for jumps
  // too.
  for (int i = 0; i < 32; ++i) {
    engine.RunFrame(kStep);
    const float s = arrow->transform().localScale().x;
    lo = std::min(lo, s);
    hi = std::max(hi, s);
    biggestStep = std::max(biggestStep, std::abs(s - last));
    last = s;
  }
  EXPECT_GE(lo, 2.0f);
  EXPECT_FLOAT_EQ(hi, 2.2f) << "the peak is 10 % over the element's own scale";
  EXPECT_LT(biggestStep, 0.05f) << "no jumps";
  anim->Stop();
  EXPECT_EQ(arrow->transform().localScale(), glm::vec3(2.0f));
  // One more frame shows that nothing writes the scale after Stop.
  engine.RunFrame(kStep);
  EXPECT_EQ(arrow->transform().localScale(), glm::vec3(2.0f));
}

TEST_F(UiAnimationTest, BobRisesAndDeactivationStopsIt) {
  arrow->transform().set_localPosition(glm::vec3(5.0f, 1.0f, 0.0f));
  anim->kind = UiAnimationKind::Bob;
  anim->amount = 4.0f;
  anim->period = 1.0f;
  anim->Play();
  anim->Play();  // a second press goes on without restarting
  RunSeconds(engine, 0.5);
  // Half a period is the top of the bob, 1 + 4 = 5. Here the amount is a distance, where for the
  // pulse it is a fraction of the scale.
  EXPECT_FLOAT_EQ(arrow->transform().localPosition().y, 5.0f);
  arrow->SetActive(false);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(arrow->transform().localPosition(), glm::vec3(5.0f, 1.0f, 0.0f));
}

}  // namespace
}  // namespace parkade::test
