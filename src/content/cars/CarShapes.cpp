/*
 * Holds the outlines as plain numbers: each builder starts from CarShape's defaults and overrides
 * what sets its kind apart. Garage picks a builder by index, while Parked takes one and varies it.
 * The profile and the belt work together, since glass appears only where the profile stands clear
 * of the belt.
 */
#include "content/cars/CarShapes.h"

#include <algorithm>

namespace parkade {

namespace {

// The profile climbs from 0.53 to 0.8 within 1.5 % of the length, which makes the upright
// tailgate.
CarShape Hatchback() {
  CarShape s;
  s.top = {{-0.5f, 0.53f}, {-0.485f, 0.8f}, {-0.42f, 0.97f}, {-0.36f, 1.0f}, {0.05f, 1.0f},
           {0.11f, 0.97f}, {0.27f, 0.55f}, {0.45f, 0.47f}, {0.5f, 0.39f}};
  s.belt = {0.53f, 0.5f};
  s.sideGlass = {-0.44f, 0.22f};
  s.pillars = {-0.1f};
  s.endWidth = {0.88f, 0.8f};
  s.taper = {0.08f, 0.16f};
  s.roofWidth = 0.8f;
  return s;
}

// Behind the rear window the profile stays close to the belt, so the boot remains painted.
CarShape Saloon() {
  CarShape s;
  s.top = {{-0.5f, 0.5f}, {-0.48f, 0.58f}, {-0.34f, 0.6f}, {-0.21f, 0.97f}, {-0.16f, 1.0f}, {0.04f, 1.0f},
           {0.08f, 0.98f}, {0.23f, 0.58f}, {0.46f, 0.5f}, {0.5f, 0.42f}};
  s.belt = {0.58f, 0.54f};
  s.sideGlass = {-0.26f, 0.18f};
  s.pillars = {-0.05f};
  return s;
}

// With no pillars, each side window is one unbroken pane.
CarShape Coupe() {
  CarShape s;
  s.top = {{-0.5f, 0.5f}, {-0.48f, 0.58f}, {-0.41f, 0.61f}, {-0.16f, 0.97f}, {-0.09f, 1.0f}, {-0.01f, 1.0f},
           {0.04f, 0.97f}, {0.22f, 0.59f}, {0.46f, 0.49f}, {0.5f, 0.41f}};
  s.belt = {0.6f, 0.53f};
  s.sideGlass = {-0.24f, 0.12f};
  s.roofWidth = 0.74f;
  s.taper = {0.12f, 0.18f};
  return s;
}

CarShape Estate() {
  CarShape s;
  s.top = {{-0.5f, 0.53f}, {-0.49f, 0.72f}, {-0.465f, 0.96f}, {-0.43f, 1.0f}, {0.04f, 1.0f},
           {0.09f, 0.97f}, {0.24f, 0.56f}, {0.46f, 0.48f}, {0.5f, 0.41f}};
  s.belt = {0.54f, 0.51f};
  s.sideGlass = {-0.445f, 0.17f};
  // The order of pillars does not matter: the builder sorts its stations and tests each pillar
  // separately.
  s.pillars = {-0.08f, -0.31f};
  s.roofRails = true;
  return s;
}

CarShape Suv() {
  CarShape s;
  s.top = {{-0.5f, 0.56f}, {-0.495f, 0.8f}, {-0.47f, 0.97f}, {-0.43f, 1.0f}, {0.1f, 1.0f},
           {0.15f, 0.97f}, {0.27f, 0.61f}, {0.46f, 0.56f}, {0.5f, 0.49f}};
  s.belt = {0.58f, 0.55f};
  s.sideGlass = {-0.44f, 0.2f};
  s.pillars = {-0.12f};
  s.endWidth = {0.9f, 0.88f};
  s.taper = {0.06f, 0.1f};
  s.roofWidth = 0.84f;
  s.bevel = 0.08f;
  s.roofRails = true;
  return s;
}

// The profile is level from the tail to -0.1, then rises from 0.58 to 0.96 within 0.5 % of the
// length. That wall is the back of the cab, where the builder ends the bed's floor.
CarShape Pickup() {
  CarShape s;
  s.top = {{-0.5f, 0.58f}, {-0.1f, 0.58f}, {-0.095f, 0.96f}, {-0.08f, 1.0f}, {0.14f, 1.0f},
           {0.2f, 0.97f}, {0.3f, 0.61f}, {0.46f, 0.57f}, {0.5f, 0.5f}};
  s.belt = {0.58f, 0.57f};
  s.sideGlass = {-0.09f, 0.25f};
  s.pillars = {0.05f};
  s.endWidth = {0.95f, 0.88f};
  s.taper = {0.03f, 0.08f};
  s.roofWidth = 0.84f;
  s.bed = true;
  return s;
}

CarShape Van() {
  CarShape s;
  s.top = {{-0.5f, 0.56f}, {-0.496f, 0.97f}, {-0.48f, 1.0f}, {0.25f, 1.0f}, {0.3f, 0.96f},
           {0.4f, 0.56f}, {0.47f, 0.5f}, {0.5f, 0.44f}};
  s.belt = {0.5f, 0.49f};
  // Side glass only at the front leaves the load space with closed, painted sides.
  s.sideGlass = {0.12f, 0.37f};
  s.endWidth = {0.96f, 0.88f};
  s.taper = {0.03f, 0.1f};
  s.roofWidth = 0.92f;
  s.bevel = 0.09f;
  return s;
}

CarShape OffRoader() {
  CarShape s;
  // On a 4.3 m car the loft begins at about -0.486, already past the point at -0.497, so the tail
  // starts at nearly full height and has room for a window.
  s.top = {{-0.5f, 0.53f}, {-0.497f, 0.95f}, {-0.48f, 1.0f}, {0.17f, 1.0f}, {0.2f, 0.97f},
           {0.27f, 0.63f}, {0.48f, 0.59f}, {0.5f, 0.53f}};
  s.belt = {0.54f, 0.52f};
  s.sideGlass = {-0.45f, 0.24f};
  s.pillars = {-0.06f};
  s.endWidth = {0.96f, 0.94f};
  s.taper = {0.03f, 0.04f};
  s.roofWidth = 0.88f;
  s.bevel = 0.05f;
  s.spareWheel = true;
  s.roofRails = true;
  return s;
}

CarShape Limousine() {
  CarShape s;
  s.top = {{-0.5f, 0.5f}, {-0.48f, 0.57f}, {-0.36f, 0.59f}, {-0.25f, 0.97f}, {-0.21f, 1.0f}, {0.06f, 1.0f},
           {0.1f, 0.98f}, {0.23f, 0.58f}, {0.47f, 0.51f}, {0.5f, 0.43f}};
  s.belt = {0.58f, 0.53f};
  s.sideGlass = {-0.29f, 0.17f};
  // Two pillars split each side into three windows.
  s.pillars = {-0.13f, 0.01f};
  s.taper = {0.08f, 0.12f};
  return s;
}

CarShape SportsCar() {
  CarShape s;
  s.top = {{-0.5f, 0.55f}, {-0.48f, 0.62f}, {-0.44f, 0.63f}, {-0.25f, 0.97f}, {-0.19f, 1.0f}, {-0.11f, 1.0f},
           {-0.06f, 0.97f}, {0.13f, 0.55f}, {0.47f, 0.45f}, {0.5f, 0.38f}};
  // The belt at the tail is higher than the first profile point, so the builder lowers it to the
  // profile there and the tail carries no glass.
  s.belt = {0.62f, 0.54f};
  s.sideGlass = {-0.3f, 0.02f};
  s.roofWidth = 0.72f;
  s.taper = {0.1f, 0.2f};
  s.endWidth = {0.84f, 0.76f};
  s.spoiler = true;
  return s;
}

}  // namespace

CarShape CarShapes::Garage(int index) {
  // Out-of-range indices take the nearest car: -3 gives the Hatchback and 12 the SportsCar.
  switch (std::clamp(index, 0, kGarage - 1)) {
    case 0: return Hatchback();
    case 1: return Saloon();
    case 2: return Coupe();
    case 3: return Estate();
    case 4: return Suv();
    case 5: return Pickup();
    case 6: return Van();
    case 7: return OffRoader();
    case 8: return Limousine();
    default: return SportsCar();
  }
}

// The parked cars are the garage's kinds with their cabins moved and their lines changed, so
// the car park is full of other people's cars.
CarShape CarShapes::Parked(int look) {
  CarShape s;
  float shift = 0.0f;
  // The double remainder also wraps negative looks: -1 becomes (-1 + 5) % 5 = 4, the Van.
  switch (((look % kParked) + kParked) % kParked) {
    // Pillars set here are still moved by shift below, so -0.02 ends up at 0.01.
    case 0: s = Saloon(); shift = 0.03f; s.pillars = {-0.02f}; break;
    case 1: s = Hatchback(); shift = -0.02f; s.endWidth = {0.92f, 0.86f}; break;
    case 2: s = Estate(); s.roofRails = false; shift = 0.02f; break;
    case 3: s = Suv(); s.roofRails = false; s.bevel = 0.1f; break;
    default: s = Van(); s.sideGlass = {-0.42f, 0.37f}; s.pillars = {0.1f, -0.16f}; break;
  }
  // The glasshouse slides along the car; the nose and tail stay where they are.
  for (glm::vec2& p : s.top)
    if (p.x > -0.49f && p.x < 0.49f) p.x += shift;
  // The windows and pillars take the same shift as the profile, or the glass would no longer line
  // up with the cabin.
  s.sideGlass += glm::vec2(shift);
  for (float& p : s.pillars) p += shift;
  return s;
}

}  // namespace parkade
