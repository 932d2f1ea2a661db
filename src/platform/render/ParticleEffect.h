#pragma once
// ParticleEffect: simple CPU particles drawn as camera-facing quads — the completion confetti.
// Particles live in world space, so moving the effect afterwards leaves flying ones behind.
//
//   Play()   starts a burst of `burstCount`, then `emissionRate` per second for `duration`
//            seconds (for ever when `loop`); restarts when already playing
//   Stop()   stops emitting; particles in the air finish their flight (clear: removes them)
//   isPlaying  true from Play until Stop, or until a non-looping effect has emitted for its
//            duration and its last particle has landed
//
// Runs on scaled time; a random stream of its own (from `seed`) keeps it from disturbing the
// game's random numbers, and makes a run repeatable.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"
#include "platform/scene/Behaviour.h"

namespace parkade {

struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  glm::vec4 color{1.0f};
  glm::vec2 size{0.1f};
  float rotation = 0.0f;  // radians, in the view plane
  float spin = 0.0f;      // radians per second
  float age = 0.0f;
  float lifetime = 1.0f;
};

class ParticleEffect : public Behaviour {
  PARKADE_COMPONENT(ParticleEffect)
 public:
  int burstCount = 160;
  float emissionRate = 20.0f;  // per second after the burst, while emitting
  float duration = 2.0f;       // seconds of emission
  bool loop = false;
  bool playOnAwake = false;
  float startSpeedMin = 4.0f, startSpeedMax = 9.0f;  // m/s along the object's up, spread out
  float spreadDegrees = 35.0f;
  float lifetimeMin = 1.8f, lifetimeMax = 3.2f;
  float gravity = 6.0f;  // confetti falls slower than stones
  float drag = 1.1f;     // per second
  glm::vec2 size{0.14f, 0.08f};
  std::vector<glm::vec4> colors = {{0.96f, 0.26f, 0.21f, 1}, {1.0f, 0.70f, 0.0f, 1},
                                   {0.24f, 0.86f, 0.52f, 1}, {0.13f, 0.59f, 0.95f, 1},
                                   {0.61f, 0.15f, 0.69f, 1}, {1.0f, 1.0f, 1.0f, 1}};
  std::shared_ptr<Texture> texture;  // null: plain coloured quads
  std::uint32_t seed = 7;

  void Play();
  void Stop(bool clear = false);
  bool isPlaying() const;
  bool isEmitting() const { return state_->emitting; }
  const std::vector<Particle>& particles() const { return state_->particles; }
  // Advances the effect by `dt` seconds (Update does this with the frame time).
  void Simulate(float dt);

  void Awake() override;
  void Update() override;

 private:
  struct State {
    std::vector<Particle> particles;
    bool emitting = false;
    bool playing = false;
    float clock = 0.0f;  // seconds since Play
    float owed = 0.0f;   // fractional particles due at the emission rate
    std::uint32_t rng = 1;
  };
  void Emit(int count);
  float Random01();
  NoCopy<State> state_;
};

}  // namespace parkade
