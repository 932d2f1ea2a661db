/*
 * Holds the steering choice and the wheel's turn in process-wide variables shared by all readers;
 * Reset puts both back to their defaults.
 */
#include "platform/vehicle/VehicleSettings.h"

#include <algorithm>

namespace parkade {

namespace {
VehicleSettings::MobileController g_kind = VehicleSettings::MobileController::TouchButtons;
float g_wheelSteer = 0.0f;
}  // namespace

VehicleSettings::MobileController VehicleSettings::mobileController() { return g_kind; }
void VehicleSettings::set_mobileController(MobileController kind) { g_kind = kind; }
float VehicleSettings::wheelSteer() { return g_wheelSteer; }
// Clamped on entry, so wheelSteer() stays within -1..1 whatever is passed in.
void VehicleSettings::set_wheelSteer(float steer) { g_wheelSteer = std::clamp(steer, -1.0f, 1.0f); }

void VehicleSettings::Reset() {
  g_kind = MobileController::TouchButtons;
  g_wheelSteer = 0.0f;
}

}  // namespace parkade
