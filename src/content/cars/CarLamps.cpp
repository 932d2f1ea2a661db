/*
 * Drives the lamps by changing the emission of materials that belong to this car alone. Awake
 * makes the copies and remembers their full brightness, and LateUpdate reads the pedals and passes
 * the state to Show.
 */
#include "content/cars/CarLamps.h"

#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {

namespace {

// Both lamps of a pair share one copy, so a single write lights them together. Without a first
// lamp or its material the result is null, and Show skips that pair.
MaterialRef OwnCopy(Ref<MeshRenderer>* lamps) {
  if (!lamps[0] || !lamps[0]->material) return nullptr;
  auto copy = std::make_shared<Material>(*lamps[0]->material);
  for (int i = 0; i < 2; ++i)
    if (lamps[i]) lamps[i]->material = copy;
  return copy;
}

}  // namespace

void CarLamps::Awake() {
  tailLit_ = OwnCopy(tail);
  reverseLit_ = OwnCopy(reverse);
  if (tailLit_) tailFull_ = tailLit_->emission;
  if (reverseLit_) reverseFull_ = reverseLit_->emission;
  shown_ = false;
  Show(false, false);
}

void CarLamps::LateUpdate() {
  const auto* car = gameObject().GetComponent<VehicleController>();
  if (!car) return;
  // In reverse with automatic gears the pedals swap: the gas pedal brakes.
  const bool back = car->direction() < 0;
  const float pedal = back && !car->semiAutomatic() ? car->gasInput() : car->brakeInput();
  const bool brake = pedal > 0.05f;
  Show(brake, back);
}

void CarLamps::Show(bool braking, bool reversing) {
  if (shown_ && braking == braking_ && reversing == reversing_) return;
  braking_ = braking;
  reversing_ = reversing;
  shown_ = true;
  // Scales the remembered full value, not the current one, so repeated changes do not dim the lamp
  // further.
  if (tailLit_) tailLit_->emission = tailFull_ * (braking ? 1.0f : kTailGlow);
  if (reverseLit_) reverseLit_->emission = reversing ? reverseFull_ : glm::vec3(0.0f);
}

}  // namespace parkade
