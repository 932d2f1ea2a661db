#pragma once
// What the benchmark's process has used so far, for the counters the benchmarks report: its
// memory as the system counts it, the processor time of all its threads, and the spread of
// the frame times it measured.
#include <chrono>
#include <vector>

namespace parkade {

// A memory line of /proc/self/status in MiB ("VmRSS:" now, "VmHWM:" the peak); 0 where the
// system has no such file or line.
double StatusMiB(const char* field);
inline double PeakMegabytes() { return StatusMiB("VmHWM:"); }

// Processor seconds of every thread of the process (a renderer's worker threads included):
// steadier than wall time on a busy machine.
double ProcessCpuSeconds();
// Processor seconds of the calling thread alone (the game's main thread, without the renderer's
// workers).
double ThreadCpuSeconds();

// Runs `frame` and adds the wall time it took, in milliseconds, to `ms`.
template <class Frame>
void TimeFrame(std::vector<double>& ms, Frame&& frame) {
  const auto t0 = std::chrono::steady_clock::now();
  frame();
  ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
}

// The value a fraction p (0..1) of the way up the sorted samples; 0 with no samples.
double Percentile(std::vector<double> samples, double p);

}  // namespace parkade
