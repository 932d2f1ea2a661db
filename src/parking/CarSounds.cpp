/*
 * Each frame Update decides whether this car is the running scene's player and drives both the
 * engine load and the parking beeper from that one answer. Sense casts the rays, its result is
 * kept in nearest_, and Beep turns that into a rhythm through BeepPeriod and a timer. Awake fills
 * the component refs and adds two audio sources, so crashes and beeps each have their own. Impact
 * stands outside the frame loop and plays once per call.
 */
#include "parking/CarSounds.h"

#include <algorithm>

#include "controls/DrivingSceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/EngineSound.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Time.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {
constexpr float kRayHeight = 0.45f;  // metres above the car's origin (its ground)
constexpr float kRayStart = 0.03f;   // metres outside the bumper, clear of the car's own box
}  // namespace

float CarSounds::BeepPeriod(float metres) {
  if (metres > kSensorRange) return 0.0f;
  // The clamp holds the fastest rate below kSensorTouching. At 0.875 m, t is 0.625 / 1.25 = 0.5,
  // giving 0.12 + 0.78 * 0.5 = 0.51 s.
  const float t = std::clamp((metres - kSensorTouching) / (kSensorRange - kSensorTouching), 0.0f, 1.0f);
  return kFastestBeep + (kSlowestBeep - kFastestBeep) * t;
}

// A touch at 6 km/h gives 0.2 + 0.4 = 0.6; full volume is reached from 12 km/h.
float CarSounds::ImpactVolume(float kmh) { return std::clamp(0.2f + kmh / 15.0f, 0.2f, 1.0f); }

void CarSounds::Awake() {
  engine_ = GetComponent<EngineSound>();
  drive_ = GetComponent<VehicleController>();
  auto* impact = gameObject().AddComponent<AudioSource>();
  impact->label = "Impact";
  impact_ = impact;
  auto* sensor = gameObject().AddComponent<AudioSource>();
  sensor->label = "ParkingSensor";
  sensor_ = sensor;
}

bool CarSounds::Driving() const {
  const DrivingSceneManager* m = DrivingSceneManager::Running();
  return m && m->Player.get() == &gameObject();
}

void CarSounds::Impact(float kmh) {
  if (AudioSource* s = impact_.get()) s->PlayOneShot(SoundLibrary::Get(SoundLibrary::kCrash), ImpactVolume(kmh));
}

void CarSounds::Update() {
  const bool driving = Driving();
  if (EngineSound* engine = engine_.get()) {
    if (engine->enabled() != driving) engine->set_enabled(driving);
    const VehicleController* car = drive_.get();
    if (driving && car) {
      // The floor of 1 keeps the division below from hitting a zero top speed.
      const float cap = std::max(car->topSpeed(), 1.0f);
      engine->set_load(0.45f * car->gasInput() + 0.55f * car->speedKmh() / cap);
    }
  }
  const bool sensing = driving && drive_ && drive_->enabled() && drive_->speedKmh() < kSensorsBelowKmh;
  // When not sensing, a distance beyond the range makes BeepPeriod return 0, which silences Beep
  // and rearms it.
  nearest_ = sensing ? Sense() : kSensorRange + 1.0f;
  Beep(Time::deltaTime());
}

// Three rays ahead of the front bumper and three behind the rear one (left edge, middle,
// right edge of the body box), level with the ground.
float CarSounds::Sense() const {
  const BoxCollider* body = gameObject().GetComponentInChildren<BoxCollider>();
  if (!body) return kSensorRange + 1.0f;
  const Transform& box = body->transform();
  const glm::vec3 half = body->size() * 0.5f;
  float nearest = kSensorRange + 1.0f;
  for (const float end : {1.0f, -1.0f}) {
    const glm::vec3 along = box.TransformDirection({0.0f, 0.0f, end});
    for (const float side : {-0.9f, 0.0f, 0.9f}) {
      const glm::vec3 local = body->center() + glm::vec3(side * half.x, 0.0f, end * (half.z + kRayStart));
      glm::vec3 from = box.TransformPoint(local);
      // The height is taken from the car's origin, not the box's centre, so the box's own vertical
      // placement doesn't matter.
      from.y = transform().position().y + kRayHeight;
      RaycastHit hit;
      if (Physics::Raycast(from, along, kSensorRange, hit)) nearest = std::min(nearest, hit.distance);
    }
  }
  return nearest;
}

void CarSounds::Beep(float dt) {
  const float period = BeepPeriod(nearest_);
  if (period <= 0.0f) {
    sinceBeep_ = kSlowestBeep;  // the first beep comes at once when something comes in range
    return;
  }
  sinceBeep_ += dt;
  if (sinceBeep_ < period) return;
  // Any overshoot is dropped rather than carried over, so a long frame gives one beep, not a
  // burst.
  sinceBeep_ = 0.0f;
  ++beeps_;
  if (AudioSource* s = sensor_.get()) s->PlayOneShot(SoundLibrary::Get(SoundLibrary::kSensorBeep));
}

}  // namespace parkade
