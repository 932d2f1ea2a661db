/*
 * Reads memory and processor time from Linux and POSIX process interfaces, and picks percentiles
 * from samples.
 */
#include "support/ProcessUse.h"

#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace parkade {

double StatusMiB(const char* field) {
  std::ifstream in("/proc/self/status");
  const std::string name(field);
  std::string line;
  // The name must start the line; atof then skips the padding before the number.
  while (std::getline(in, line))
    if (line.rfind(name, 0) == 0) return std::atof(line.c_str() + name.size()) / 1024.0;  // kB
  return 0.0;
}

double ProcessCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double ThreadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

double Percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.0;
  std::sort(samples.begin(), samples.end());
  const auto at = static_cast<std::size_t>(p * static_cast<double>(samples.size()));
  // With samples 10, 20, 30, 40, p = 0.5 gives index 2, so 30; p = 1 gives 4, clamped to 3.
  return samples[std::min(samples.size() - 1, at)];
}

}  // namespace parkade
