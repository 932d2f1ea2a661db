#pragma once
// StartupTiming: how long a cold start takes, printed with --timing. Each mark is one line on
// standard error, "parkade: timing: <stage> <ms> ms", counted from the moment the process was
// started (before the loader and the static set-up), so the figures match a stopwatch held by
// whoever launched the game. scripts/coldstart runs the game a few times and reads them.
#include <string_view>

namespace parkade {

class StartupTiming {
 public:
  static void Enable(bool on) { enabled_ = on; }
  static bool enabled() { return enabled_; }
  // Milliseconds since this process was started.
  static double SinceProcessStart();
  // One line on stderr when timing is on; a stage is marked once, later marks of it are quiet.
  static void Mark(std::string_view stage);

 private:
  static inline bool enabled_ = false;
};

}  // namespace parkade
