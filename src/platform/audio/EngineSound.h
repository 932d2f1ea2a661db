#pragma once
// EngineSound: the car's engine hum. Two seamless loops play together — the idle hum and the
// engine pulling hard — and cross-fade (equal power) with the engine's load, so the hum rises
// with speed. Each sits on an AudioSource of this object, found or added when it wakes.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AudioSource;

class EngineSound : public Behaviour {
  PARKADE_COMPONENT(EngineSound)
 public:
  float volume = 0.6f;

  // 0 at idle, 1 at full speed; values outside are clamped.
  void set_load(float load);
  float load() const { return load_; }
  AudioSource* idle() const { return idle_.get(); }
  AudioSource* pulling() const { return pulling_.get(); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  AudioSource* SourceFor(const char* clipName);
  void Mix();
  float load_ = 0.0f;
  Ref<AudioSource> idle_, pulling_;
};

}  // namespace parkade
