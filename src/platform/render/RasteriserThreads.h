#pragma once
// RasteriserThreads: keeps the software GL driver's rasteriser threads one to a core.
//
// On a machine without a GPU the driver shades every pixel on its own threads, one per core.
// Left to the kernel, two of them are often woken onto the same core while the other core
// sits idle for most of a frame (seen on two cores: one idle 13 ms of a 26 ms frame), so each
// thread gets a core of its own from the set the game may run on. The game's main thread
// stays free to run on any of them. With a GPU driver there are no such threads and nothing
// changes.
#include <vector>

namespace parkade {

class RasteriserThreads {
 public:
  // Pins every rasteriser thread of this process to one core of the process's allowed set,
  // thread N to the Nth core (round the set again when there are more threads than cores).
  // Returns how many threads it pinned (0 where the platform has no thread affinity).
  static int PinOnePerCore();

  // The rasteriser threads of this process and the core each may run on (-1: not one core).
  struct Pinned {
    int index;  // the driver's number for the thread
    int core;
  };
  static std::vector<Pinned> Current();
};

}  // namespace parkade
