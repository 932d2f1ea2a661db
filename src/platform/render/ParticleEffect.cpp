/*
 * Moves simple particles on the CPU. Play resets the emission state and throws a burst; each
 * Update hands the frame time to Simulate, which moves the living particles, drops the expired
 * ones and emits what the rate owes. New particles draw from the random stream kept in the state,
 * so the order of the draws in Emit is part of what makes a run repeatable.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"

namespace parkade {

void ParticleEffect::Awake() {
  if (playOnAwake) Play();
}

void ParticleEffect::Play() {
  // Particles still in flight from an earlier run are kept; only the emission state starts over.
  State& s = state_.value;
  // Xorshift never leaves zero, so a zero seed is replaced by 1.
  s.rng = seed ? seed : 1u;
  s.emitting = s.playing = true;
  s.clock = 0.0f;
  s.owed = 0.0f;
  Emit(burstCount);
}

void ParticleEffect::Stop(bool clear) {
  state_->emitting = state_->playing = false;
  if (clear) state_->particles.clear();
}

bool ParticleEffect::isPlaying() const { return state_->playing; }

void ParticleEffect::Update() { Simulate(Time::deltaTime()); }

void ParticleEffect::Simulate(float dt) {
  State& s = state_.value;
  if (dt <= 0.0f) return;
  for (Particle& p : s.particles) {
    p.velocity.y -= gravity * dt;
    // The clamp makes a very long step stop a particle instead of reversing it.
    p.velocity *= std::max(0.0f, 1.0f - drag * dt);
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    p.age += dt;
  }
  std::erase_if(s.particles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (s.emitting) {
    s.clock += dt;
    if (!loop && s.clock >= duration) {
      s.emitting = false;
    } else {
      s.owed += emissionRate * dt;
      const int due = static_cast<int>(s.owed);
      // The fraction carries over: at 20 per second and 0.016 s frames, 0.32 is owed each time, so
      // the fourth frame emits one and keeps 0.28.
      s.owed -= static_cast<float>(due);
      Emit(due);
    }
  }
  if (!s.emitting && s.particles.empty()) s.playing = false;
}

void ParticleEffect::Emit(int count) {
  if (count <= 0 || !attached()) return;
  State& s = state_.value;
  const Transform& t = transform();
  const glm::vec3 origin = t.position();
  const glm::vec3 up = t.up(), right = t.right(), forward = t.forward();
  const float spread = glm::radians(spreadDegrees);
  for (int i = 0; i < count; ++i) {
    Particle p;
    // A direction inside a cone around the object's up axis.
    const float around = glm::two_pi<float>() * Random01();
    // The square root keeps directions from crowding round the axis: a draw of 0.25 tilts by half
    // the spread.
    const float tilt = spread * std::sqrt(Random01());
    const glm::vec3 dir = std::cos(tilt) * up +
                          std::sin(tilt) * (std::cos(around) * right + std::sin(around) * forward);
    const float speed = startSpeedMin + (startSpeedMax - startSpeedMin) * Random01();
    p.position = origin;
    p.velocity = dir * speed;
    p.lifetime = lifetimeMin + (lifetimeMax - lifetimeMin) * Random01();
    p.size = size * (0.7f + 0.6f * Random01());
    p.rotation = glm::two_pi<float>() * Random01();
    p.spin = (Random01() - 0.5f) * 16.0f;
    // The largest draw times the colour count can round up to the count itself, hence the cap at
    // the last index.
    if (!colors.empty())
      p.color = colors[std::min(colors.size() - 1, static_cast<std::size_t>(Random01() * colors.size()))];
    s.particles.push_back(p);
  }
}

float ParticleEffect::Random01() {
  // xorshift32: small, fast and the same on every machine.
  std::uint32_t& x = state_->rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

}  // namespace parkade
