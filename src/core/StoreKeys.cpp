/*
 * Builds the store keys that depend on a mode, car, colour or rim. Saved data is found by these
 * exact strings, so changing a pattern orphans what players have stored.
 */
#include "core/StoreKeys.h"

namespace parkade {

const char* StoreKeys::ModeProgress(int modeId) {
  switch (modeId) {
    case 0: return StarterMode;
    case 1: return ProMode;
    case 2: return ModernMode;
    case 3: return ArcadeMode;
    case 4: return CityMode;
    default: return nullptr;
  }
}

std::string StoreKeys::CarUnlock(int carIndex) { return "Car_" + std::to_string(carIndex) + "_Unlock"; }

std::string StoreKeys::Color(int colourId, int carIndex) {
  // The underscore keeps the ids apart: colour 1 on car 12 and colour 11 on car 2 would otherwise
  // both end in 112.
  return "Color" + std::to_string(colourId) + "_" + std::to_string(carIndex);
}

std::string StoreKeys::ColorNO(int carIndex) { return "ColorNO_" + std::to_string(carIndex); }

std::string StoreKeys::Rims(int rimId, int carIndex) {
  return "Rims" + std::to_string(rimId) + "_" + std::to_string(carIndex);
}

std::string StoreKeys::RimsNo(int carIndex) { return "RimsNo_" + std::to_string(carIndex); }

}  // namespace parkade
