/*
 * Finds the driver's rasteriser threads by their names under /proc/self/task, then sets or reads
 * each one's core affinity. Both public methods scan afresh and remember nothing, so a call acts
 * only on the threads that exist at that moment. Outside Linux, and under Emscripten, they do
 * nothing and report none.
 */
#include "platform/render/RasteriserThreads.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dirent.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#endif

namespace parkade {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

namespace {

struct Thread {
  pid_t tid;
  int index;
};

// The software rasteriser names its threads "llvmpipe-N".
std::vector<Thread> RasteriserTids() {
  std::vector<Thread> out;
  DIR* dir = opendir("/proc/self/task");
  if (!dir) return out;
  while (const dirent* e = readdir(dir)) {
    if (e->d_name[0] == '.') continue;
    const std::string path = std::string("/proc/self/task/") + e->d_name + "/comm";
    FILE* f = std::fopen(path.c_str(), "r");
    // A thread may end between the listing and this open; it is then skipped.
    if (!f) continue;
    char comm[32] = {};
    const bool read = std::fgets(comm, sizeof comm, f) != nullptr;
    std::fclose(f);
    int index = -1;
    // "llvmpipe-3" gives 3. Negative numbers are refused because PinOnePerCore uses the number to
    // pick a core.
    if (read && std::sscanf(comm, "llvmpipe-%d", &index) == 1 && index >= 0)
      out.push_back({static_cast<pid_t>(std::atoi(e->d_name)), index});
  }
  closedir(dir);
  return out;
}

std::vector<int> AllowedCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  std::vector<int> cores;
  // On failure the list stays empty, and PinOnePerCore then pins nothing.
  if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) cores.push_back(c);
  return cores;
}

}  // namespace

int RasteriserThreads::PinOnePerCore() {
  const std::vector<int> cores = AllowedCores();
  if (cores.size() < 2) return 0;  // one core: nothing to spread
  int pinned = 0;
  for (const Thread& t : RasteriserTids()) {
    cpu_set_t one;
    CPU_ZERO(&one);
    // The allowed cores may have gaps: with cores 2 and 5, threads 0 and 2 go to core 2 and thread
    // 1 to core 5.
    CPU_SET(cores[static_cast<std::size_t>(t.index) % cores.size()], &one);
    if (sched_setaffinity(t.tid, sizeof one, &one) == 0) ++pinned;
  }
  return pinned;
}

std::vector<RasteriserThreads::Pinned> RasteriserThreads::Current() {
  std::vector<Pinned> out;
  for (const Thread& t : RasteriserTids()) {
    cpu_set_t set;
    CPU_ZERO(&set);
    int core = -1;
    // A failed query or a set of several cores leaves -1.
    if (sched_getaffinity(t.tid, sizeof set, &set) == 0 && CPU_COUNT(&set) == 1)
      for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set)) core = c;
    out.push_back({t.index, core});
  }
  return out;
}

#else

int RasteriserThreads::PinOnePerCore() { return 0; }
std::vector<RasteriserThreads::Pinned> RasteriserThreads::Current() { return {}; }

#endif

}  // namespace parkade
