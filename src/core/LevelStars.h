#pragma once
// LevelStars: the stars a parked run earns, one for each of
//
//   star      earned when
//   touch     no obstacle was touched
//   time      the run took no longer than the level's par (a level without one: always)
//   neat      the car stands within kNeatDegrees of the place's line (nose in or backed in)
//             and within kNeatMetres of its centre line
//
// and at least one for any finished run. Each parking level keeps its best count in the
// store under "Stars_<mode id>_<level index>" (0: never finished); a worse run never lowers it.
#include <string>

namespace parkade {

struct ParkedRun {
  int touches = 0;
  float seconds = 0.0f;
  float par = 0.0f;        // seconds; 0: none known
  float angleDeg = 0.0f;   // between the car's heading and the place's, either way round
  float offsetM = 0.0f;    // of the car's centre from the place's centre line, sideways
};

struct StarRating {
  bool noTouch = false, inPar = false, neat = false;
  int stars = 1;
};

class LevelStars {
 public:
  static constexpr float kNeatDegrees = 7.0f;
  static constexpr float kNeatMetres = 0.5f;

  static StarRating Rate(const ParkedRun& run);
  static std::string Key(int modeId, int levelIndex);
  static int Best(int modeId, int levelIndex);
  // Keeps the better of the stored count and `stars`; true when it rose.
  static bool Record(int modeId, int levelIndex, int stars);
  // "No touch | In par 0:40 | Neatly parked": what the run did, for the completion panel.
  static std::string Summary(const ParkedRun& run, const StarRating& r);
};

}  // namespace parkade
