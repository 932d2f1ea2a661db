#pragma once
// CarSounds: what the player's car sounds like in a driving scene.
//
//   engine     the hum (EngineSound) follows the car's load: the gas pedal and the speed
//              against the scene's cap; it plays while the car is the running scene's
//              player car and stops elsewhere (the garage's turntable)
//   impact     a counted touch plays the crash at a volume that grows with the impact speed
//   sensors    the nearest obstacle ahead of the front bumper or behind the rear one, by
//              rays from the car's body box: nothing beyond kSensorRange, then beeps that
//              come faster as it nears, continuous-sounding at kSensorTouching
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace parkade {

class AudioSource;
class EngineSound;
class VehicleController;

class CarSounds : public Behaviour {
  PARKADE_COMPONENT(CarSounds)
 public:
  static constexpr float kSensorRange = 1.5f;      // metres from the bumper
  static constexpr float kSensorTouching = 0.25f;  // metres: beeps as fast as they go
  static constexpr float kFastestBeep = 0.12f;     // seconds between beeps
  static constexpr float kSlowestBeep = 0.9f;
  static constexpr float kSensorsBelowKmh = 15.0f;

  // Seconds between beeps for an obstacle `metres` away; 0: no beeping.
  static float BeepPeriod(float metres);
  // The crash's volume for a touch at `kmh`.
  static float ImpactVolume(float kmh);

  // The nearest obstacle's distance from either bumper, metres; kSensorRange + 1 when none.
  float nearestObstacle() const { return nearest_; }
  int beeps() const { return beeps_; }
  void Impact(float kmh);

  void Awake() override;
  void Update() override;

 private:
  bool Driving() const;
  float Sense() const;
  void Beep(float dt);

  Ref<EngineSound> engine_;
  Ref<AudioSource> impact_, sensor_;
  Ref<VehicleController> drive_;
  float nearest_ = kSensorRange + 1.0f;
  float sinceBeep_ = 0.0f;
  int beeps_ = 0;
};

}  // namespace parkade
