/*
 * Adds up frame time and writes it out as a clock reading.
 */
#include "parking/timerScript.h"

#include <cmath>
#include <cstdio>

#include "platform/scene/Time.h"

namespace parkade {

std::string timerScript::Format(float seconds) {
  // 125.4 s becomes 126.4, which gives 2 minutes and 6 seconds: 02:06.
  const double u = static_cast<double>(seconds) + 1.0;
  const long long minutes = static_cast<long long>(std::floor(u / 60.0));
  const long long secs = static_cast<long long>(std::floor(std::fmod(u, 60.0)));
  char buf[32];
  // The 2 is a least width, so three-digit minutes are not cut.
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", minutes, secs);
  return buf;
}

void timerScript::Update() {
  timeRemaining += Time::deltaTime();
  if (Text* t = timeText.get()) t->text = Format(timeRemaining);
}

}  // namespace parkade
