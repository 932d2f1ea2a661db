#include "core/LevelStars.h"

#include <algorithm>
#include <cmath>

#include "platform/store/SettingsStore.h"

namespace parkade {

namespace {

std::string Clock(float seconds) {
  const int s = static_cast<int>(std::lround(std::max(seconds, 0.0f)));
  const int rest = s % 60;
  return std::to_string(s / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

StarRating LevelStars::Rate(const ParkedRun& run) {
  StarRating r;
  r.noTouch = run.touches <= 0;
  r.inPar = run.par <= 0.0f || run.seconds <= run.par;
  r.neat = run.angleDeg <= kNeatDegrees && run.offsetM <= kNeatMetres;
  r.stars = std::max(1, int{r.noTouch} + int{r.inPar} + int{r.neat});
  return r;
}

std::string LevelStars::Key(int modeId, int levelIndex) {
  return "Stars_" + std::to_string(modeId) + "_" + std::to_string(levelIndex);
}

int LevelStars::Best(int modeId, int levelIndex) {
  return std::clamp(SettingsStore::Current().GetInt(Key(modeId, levelIndex)), 0, 3);
}

bool LevelStars::Record(int modeId, int levelIndex, int stars) {
  stars = std::clamp(stars, 0, 3);
  if (stars <= Best(modeId, levelIndex)) return false;
  SettingsStore::Current().SetInt(Key(modeId, levelIndex), stars);
  return true;
}

std::string LevelStars::Summary(const ParkedRun& run, const StarRating& r) {
  const std::string touches = r.noTouch ? "No touch" : run.touches == 1 ? "1 touch" : std::to_string(run.touches) + " touches";
  // The run's time reads as the level timer on the panel does: the second under way counts
  // (18.2 s reads 0:19), so a run past its par never reads as the par itself.
  std::string time = Clock(std::floor(std::max(run.seconds, 0.0f)) + 1.0f);
  if (run.par > 0.0f) time += (r.inPar ? " in par " : " over par ") + Clock(run.par);
  return touches + "  |  " + time + "  |  " + (r.neat ? "Neatly parked" : "Parked askew");
}

}  // namespace parkade
