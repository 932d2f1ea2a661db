/*
 * Holds the one settings object, built on the first call.
 */
#include "platform/render/RenderSettings.h"

namespace parkade {

RenderSettings& RenderSettings::Current() {
  static RenderSettings settings;
  return settings;
}

}  // namespace parkade
