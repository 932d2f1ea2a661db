/*
 * Checks the life of a particle effect by stepping Simulate by hand, so that the counts depend on
 * fixed time steps and not on a clock. The fixture gives every test a fresh Engine and an effect
 * with a known burst, rate and duration. The tests follow it from Play through emission to the
 * last particle, then cover Stop, repeatable randomness and starting from a template.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleEffect.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Random.h"

namespace parkade::test {
namespace {

class Confetti : public ::testing::Test {
 protected:
  void SetUp() override {
    fx = GameObject::Create("fx")->AddComponent<ParticleEffect>();
    fx->transform().set_position({5, 0, 5});
    fx->burstCount = 50;
    fx->emissionRate = 10;
    fx->duration = 1.0f;
    // Equal limits take the chance out of the lifetime, so the tests can tell when particles must
    // be gone.
    fx->lifetimeMin = fx->lifetimeMax = 2.0f;
  }
  Engine engine;
  ParticleEffect* fx = nullptr;
};

// The table in ParticleEffect.h, row by row.
TEST_F(Confetti, PlaysBurstThenEmitsForItsDurationThenEndsWhenTheLastLands) {
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_EQ(fx->particles().size(), 50u) << "the burst comes at once";
  for (int i = 0; i < 10; ++i) fx->Simulate(0.05f);
  EXPECT_EQ(fx->particles().size(), 55u) << "10 a second for half a second";
  // Brings the total to 1.1 s, a little past the 1 s duration.
  for (int i = 0; i < 12; ++i) fx->Simulate(0.05f);
  EXPECT_FALSE(fx->isEmitting()) << "one second of emission";
  EXPECT_TRUE(fx->isPlaying()) << "still in the air";
  const std::size_t flying = fx->particles().size();
  // Three more seconds outlast the 2 s lifetime of even the last particle emitted.
  for (int i = 0; i < 60; ++i) fx->Simulate(0.05f);
  EXPECT_LT(fx->particles().size(), flying);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->isPlaying());
}

TEST_F(Confetti, StopEndsEmissionAndClearRemovesTheFlyingOnes) {
  fx->Play();
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  // Shorter than the 2 s lifetime, so the burst survives; had emission gone on, 5 more would have
  // made it 55.
  fx->Simulate(0.5f);
  EXPECT_EQ(fx->particles().size(), 50u) << "no new ones; the burst flies on";
  fx->Stop(true);
  EXPECT_TRUE(fx->particles().empty());
}

TEST_F(Confetti, ShootsUpFromTheObjectFallsAndRepeatsExactlyWithoutTouchingTheGamesRandom) {
  Random::Seed(99);
  const float expected = Random::value();
  // Winds the stream back, so the next value drawn equals expected only if Play took none.
  Random::Seed(99);
  fx->Play();
  for (const Particle& p : fx->particles()) {
    EXPECT_EQ(p.position, glm::vec3(5, 0, 5));
    EXPECT_GT(p.velocity.y, 0.0f);
  }
  EXPECT_EQ(Random::value(), expected) << "the game's random stream was not consumed";
  const std::vector<Particle> first = fx->particles();
  // 1.5 s, so the burst is still flying when the velocities are read.
  for (int i = 0; i < 30; ++i) fx->Simulate(0.05f);
  float lowest = 1e9f;
  for (const Particle& p : fx->particles()) lowest = std::min(lowest, p.velocity.y);
  EXPECT_LT(lowest, 0.0f) << "gravity turns them round";
  fx->Play();
  ASSERT_GE(fx->particles().size(), first.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    // Counts from the end of the list, since older particles may still be in front of the new
    // burst: with 60 left over it would begin at index 60, with none at 0.
    const Particle& again = fx->particles()[fx->particles().size() - first.size() + i];
    EXPECT_EQ(again.velocity, first[i].velocity) << "Play restarts the same stream";
  }
}

TEST_F(Confetti, PlayOnAwakeStartsWhenTheObjectAppears) {
  GameObject* tmpl = engine.templateScene().Create("tmpl");
  tmpl->AddComponent<ParticleEffect>()->playOnAwake = true;
  GameObject* copy = Instantiate(tmpl);
  auto* copied = copy->GetComponent<ParticleEffect>();
  // No frame has run yet, so the copy must start playing within Instantiate itself.
  EXPECT_TRUE(copied->isPlaying());
  EXPECT_FALSE(tmpl->GetComponent<ParticleEffect>()->isPlaying()) << "the template itself is not live";
}

}  // namespace
}  // namespace parkade::test
