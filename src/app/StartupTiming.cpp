#include "app/StartupTiming.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace parkade {

namespace {

// The kernel's start time of this process in seconds since boot (field 22 of /proc/self/stat,
// in clock ticks); negative where there is no /proc.
double ProcessStartSinceBoot() {
  std::ifstream in("/proc/self/stat");
  std::string line;
  if (!std::getline(in, line)) return -1.0;
  // The command name may hold spaces; the fields after it start past its closing bracket.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream rest(line.substr(close + 2));
  std::string field;
  // Fields 3..21 come before the start time.
  for (int i = 3; i <= 21; ++i) rest >> field;
  unsigned long long ticks = 0;
  if (!(rest >> ticks)) return -1.0;
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double BootClockSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Where /proc cannot say, the first call stands in for the process start.
const auto kFirstCall = std::chrono::steady_clock::now();

}  // namespace

double StartupTiming::SinceProcessStart() {
  static const double start = ProcessStartSinceBoot();
  if (start >= 0.0) return (BootClockSeconds() - start) * 1000.0;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - kFirstCall).count();
}

void StartupTiming::Mark(std::string_view stage) {
  if (!enabled_) return;
  static std::set<std::string, std::less<>> marked;
  if (!marked.insert(std::string(stage)).second) return;
  std::fprintf(stderr, "parkade: timing: %.*s %.1f ms\n", static_cast<int>(stage.size()), stage.data(),
               SinceProcessStart());
  std::fflush(stderr);
}

}  // namespace parkade
