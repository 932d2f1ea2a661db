// The parking levels: the generator writing all two hundred, the planner on a pro level for
// each car (median and worst), reading a level file, and the proof run — the autopilot
// drives every level with every car of the garage through the real controls and physics and
// prints a table (mode, level, car, time, hits). PARKADE_PROOF_MODE (starter, pro, modern,
// arcade) and PARKADE_PROOF_LEVELS ("1-10") narrow the proof run; PARKADE_PLAN_SLOW=1 lists
// the plans over 150 ms or not found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "content/CarTemplates.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelLibrary.h"
#include "core/StoreKeys.h"
#include "levelgen/CarFootprint.h"
#include "levelgen/FreeSpace.h"
#include "levelgen/HybridPlanner.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelProof.h"
#include "levelgen/LevelGeometry.h"
#include "levelgen/LevelWriter.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

double Ms(Clock::time_point since) { return std::chrono::duration<double, std::milli>(Clock::now() - since).count(); }

// As the tool makes them (eight threads, geometry only) and writes them to a scratch folder.
void BM_GenerateAllLevels(benchmark::State& state) {
  const fs::path out = fs::temp_directory_path() / "parkade_levelgen_bench";
  for (auto _ : state) {
    const auto modes = LevelGenerator::MakeAll(14, 8);
    int made = 0;
    for (int m = 0; m < LevelGenerator::kModes; ++m) {
      fs::create_directories(out / LevelGenerator::ModeName(m));
      for (const LevelDesc& l : modes[static_cast<std::size_t>(m)]) {
        std::ofstream(out / LevelGenerator::ModeName(m) / (std::to_string(l.number) + ".json"), std::ios::binary)
            << LevelWriter::Text(l);
        ++made;
      }
    }
    state.counters["levels"] = made;
  }
  fs::remove_all(out);
}
BENCHMARK(BM_GenerateAllLevels)->Unit(benchmark::kSecond)->Iterations(1);

// The planner from the start to the place of every shipped pro level, for each car's own
// shape and turning radius.
void BM_PlanProLevelPerCar(benchmark::State& state) {
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    for (int n = 1; n <= 50; ++n) {
      const LevelDesc level = LevelFile::Read(LevelLibrary::FileOf(1, n));
      const FreeSpace space(-level.size * 0.5f + glm::vec2(LevelGeometry::kEdge), level.size * 0.5f - glm::vec2(LevelGeometry::kEdge),
                            LevelGeometry::SolidsOn(level, 0.0f));
      const Pose2 goal{level.solution[level.solution.size() - 2].pos, 0.0f};
      for (const CarFootprint& car : CarFootprint::Garage()) {
        Pose2 start{{level.car.pos.x, level.car.pos.z}, glm::radians(level.car.yaw)};
        start.pos -= start.forward() * (car.wheelbase * 0.5f);
        // The place's approach: the last planned point, lined up with the place.
        Pose2 g = goal;
        const glm::vec2 last = level.solution.back().pos;
        const glm::vec2 d = last - g.pos;
        g.yaw = std::atan2(d.x, d.y) + (level.solution.back().reverse ? 3.14159265f : 0.0f);
        const auto t0 = Clock::now();
        HybridPlanner planner(space, car);
        const auto plan = planner.Plan(start, g, level.solution.back().reverse);
        ms.push_back(Ms(t0));
        failed += !plan;
        if (std::getenv("PARKADE_PLAN_SLOW") && (ms.back() > 150.0 || !plan))
          std::printf("pro %d, car %td: %.0f ms, %s\n", n, &car - CarFootprint::Garage().data() + 1, ms.back(),
                      plan ? "solved" : "unsolved");
      }
    }
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["unsolved"] = failed;
}
BENCHMARK(BM_PlanProLevelPerCar)->Unit(benchmark::kSecond)->Iterations(1);

void BM_LoadLevelFile(benchmark::State& state) {
  std::vector<fs::path> files;
  for (int m = 0; m < 4; ++m)
    for (int n = 1; n <= 50; ++n) files.push_back(LevelLibrary::FileOf(m, n));
  double worst = 0.0;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(LevelFile::Read(files[i++ % files.size()]));
    worst = std::max(worst, Ms(t0));
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_LoadLevelFile)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_DriveEveryLevelWithEveryCar(benchmark::State& state) {
  int first = 1, last = 50, onlyMode = -1;
  if (const char* e = std::getenv("PARKADE_PROOF_MODE"))
    for (int m = 0; m < 4; ++m)
      if (LevelLibrary::Folder(m) == e) onlyMode = m;
  if (const char* e = std::getenv("PARKADE_PROOF_LEVELS")) std::sscanf(e, "%d-%d", &first, &last);
  int runs = 0, good = 0, hits = 0;
  double slowest = 0.0;
  for (auto _ : state) {
    std::printf("%-8s %5s %4s %8s %4s\n", "mode", "level", "car", "time_s", "hits");
    for (int mode = 0; mode < 4; ++mode) {
      if (onlyMode >= 0 && mode != onlyMode) continue;
      for (int level = first; level <= last; ++level)
        for (int car = 0; car < CarTemplates::kCount; ++car) {
          const LevelProof::Run r = LevelProof::Shipped(mode, level, car);
          ++runs;
          good += r.parked && r.hits == 0;
          hits += r.hits;
          slowest = std::max(slowest, r.seconds);
          std::printf("%-8s %5d %4d %8.1f %4d%s\n", LevelLibrary::Folder(mode).c_str(), level, car + 1, r.seconds, r.hits,
                      r.parked ? "" : "  NOT PARKED");
          if (!r.parked) std::printf("         the car stopped at %.2f, %.2f, %.2f\n", r.stoppedAt.x, r.stoppedAt.y, r.stoppedAt.z);
          if (r.hits)
            std::printf("         first touch with the car at %.2f, %.2f, %.2f\n", r.firstTouchAt.x, r.firstTouchAt.y, r.firstTouchAt.z);
          std::fflush(stdout);
        }
    }
  }
  std::printf("runs %d, parked without a hit %d, hits %d, slowest %.1f s\n", runs, good, hits, slowest);
  state.counters["runs"] = runs;
  state.counters["clean"] = good;
  state.counters["hits"] = hits;
}
BENCHMARK(BM_DriveEveryLevelWithEveryCar)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
