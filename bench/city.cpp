// The city run, headless (the null renderer): the proof that the autopilot finishes every
// city level with every car in traffic without a hit or a fine (a table: level, car, time,
// hits, fines), how fast a city level plays in simulated seconds per wall second, and how
// long the hand-off takes to the first frame of "CityMode".
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "city/CityAutopilot.h"
#include "city/CityManger.h"
#include "content/city/CityLevelLibrary.h"
#include "core/StoreKeys.h"
#include "parking/timerScript.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;

// This thread's processor time, s: on a shared machine the wall clock also counts the time the
// run waited for a core.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCars = 10;
constexpr double kGiveUp = 600.0;  // simulated seconds

std::unique_ptr<GameSession> HandOff(int levelIndex, int car) {
  auto s = std::make_unique<GameSession>(SessionOptions{});
  s->store().SetInt(StoreKeys::ModeID, StoreKeys::kCityMode);
  s->store().SetInt(StoreKeys::levelID, levelIndex);
  s->store().SetInt(StoreKeys::CarON, car);
  s->store().SetInt(StoreKeys::PRIVACY, 1);
  s->store().SetInt(StoreKeys::LoadScene, 4);
  return s;
}

bool Finished() {
  CityManger* m = CityManger::Instance.get();
  return m && m->BeforeCompletePanel && m->BeforeCompletePanel->activeInHierarchy();
}

bool Failed() {
  CityManger* m = CityManger::Instance.get();
  return m && m->FailPanel && m->FailPanel->activeInHierarchy();
}

// Boots a level, starts the engine, fastens the belt and hands over to the autopilot.
void Start(GameSession& s) {
  s.Boot(4);
  s.RunFrames(10, kFrame);
  CityManger& m = *CityManger::Instance;
  m.EngineON_OFF_fun();
  m.SeatBelt_fun();
  CityAutopilot::Switch(true, nullptr);
}

struct RunResult {
  bool finished = false;
  double simulated = 0.0, wall = 0.0, cpu = 0.0, runTime = 0.0;
  int hits = 0, fines = 0;
  std::string why;  // for a run that is not clean: where it stopped, what it met
};

RunResult Run(int level, int car) {
  auto s = HandOff(level, car);
  Start(*s);
  RunResult r;
  const auto t0 = Clock::now();
  const double c0 = CpuSeconds();
  int frames = 0;
  while (frames * kFrame < kGiveUp && !Finished() && !Failed()) {
    s->RunFrames(30, kFrame);
    frames += 30;
  }
  r.wall = std::chrono::duration<double>(Clock::now() - t0).count();
  r.cpu = CpuSeconds() - c0;
  r.simulated = frames * kFrame;
  CityManger& m = *CityManger::Instance;
  r.finished = Finished();
  r.runTime = m.timeScript ? m.timeScript->timeRemaining : 0.0;
  r.hits = m.offences.Count(OffenceKind::TrafficHit);
  r.fines = m.offences.Count(OffenceKind::RedLight) + m.offences.Count(OffenceKind::Speeding);
  for (const Offence& o : m.offences.entries())
    if (o.kind != OffenceKind::GreenBonus) {
      char at[48];
      std::snprintf(at, sizeof at, " at %.0f, %.0f", o.place.x, o.place.z);
      r.why += "  [" + OffenceLog::Line(o) + at + "]";
    }
  if (!r.finished && m.Player) {
    const glm::vec3 p = m.Player->transform().position();
    const auto* pilot = m.Player->GetComponent<CityAutopilot>();
    char buf[160];
    std::snprintf(buf, sizeof buf, "  stopped at %.0f, %.0f, %.0f of %.0f m, held by %s", p.x, p.z,
                  pilot ? pilot->progress() : 0.0f, pilot ? pilot->routeLength() : 0.0f,
                  pilot && *pilot->holding() ? pilot->holding() : "nothing");
    r.why += buf;
  }
  return r;
}

// Every level with every car, once; the table goes to standard output. CITY_LEVELS=A-B
// (level numbers as the player counts, 1 to 34) and CITY_CARS=A-B (1 to 10) run a part, so
// several processes can share it.
void BM_EveryLevelEveryCar(benchmark::State& state) {
  int first = 1, last = CityLevelLibrary::kLevels;
  int firstCar = 1, lastCar = kCars;
  if (const char* range = std::getenv("CITY_LEVELS")) std::sscanf(range, "%d-%d", &first, &last);
  if (const char* range = std::getenv("CITY_CARS")) std::sscanf(range, "%d-%d", &firstCar, &lastCar);
  for (auto _ : state) {
    int done = 0, hits = 0, fines = 0, runs = 0;
    double simulated = 0.0, wall = 0.0, slowest = 0.0;
    std::printf("\nlevel  car  time_s  hits  fines  outcome\n");
    for (int level = first - 1; level < last; ++level)
      for (int car = firstCar - 1; car < lastCar; ++car) {
        const RunResult r = Run(level, car);
        ++runs;
        done += r.finished;
        hits += r.hits;
        fines += r.fines;
        simulated += r.simulated;
        wall += r.wall;
        slowest = std::max(slowest, r.runTime);
        std::printf("%5d  %3d  %6.1f  %4d  %5d  %s%s\n", level + 1, car + 1, r.runTime, r.hits, r.fines,
                    r.finished ? "finished" : "NOT FINISHED", r.why.c_str());
        std::fflush(stdout);
      }
    std::printf("summary: %d of %d finished, %d hits, %d fines, slowest run %.1f s, %.0f simulated s per wall s\n", done,
                runs, hits, fines, slowest, simulated / wall);
    state.counters["finished"] = done;
    state.counters["runs"] = runs;
    state.counters["hits"] = hits;
    state.counters["fines"] = fines;
    state.counters["sim_s_per_wall_s"] = simulated / wall;
    if (done != runs || hits || fines) state.SkipWithError("not every run finished clean");
  }
}
BENCHMARK(BM_EveryLevelEveryCar)->Unit(benchmark::kSecond)->Iterations(1);

// One level from the engine start to the finish; simulated seconds per wall second.
void BM_LevelRunSpeed(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  double simulated = 0.0, wall = 0.0, cpu = 0.0;
  for (auto _ : state) {
    const RunResult r = Run(level, 0);
    if (!r.finished) state.SkipWithError("the autopilot did not finish");
    simulated += r.simulated;
    wall += r.wall;
    cpu += r.cpu;
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["sim_s_per_cpu_s"] = simulated / cpu;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelRunSpeed)->Arg(0)->Arg(16)->Arg(33)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the hand-off keys to the end of the first frame of "CityMode": the scene, the car, the
// level and its picture built and every Start done. The first run of the process (textures,
// meshes, the map, the level pictures) is reported on its own as cold_ms.
void BM_HandOffToFirstFrame(benchmark::State& state) {
  static bool cold = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = HandOff(static_cast<int>(state.range(0)), 3);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    s->Boot(4);
    s->RunFrames(1, kFrame);
    if (cold) state.counters["cold_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    cold = false;
    benchmark::DoNotOptimize(CityManger::Instance.get());
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HandOffToFirstFrame)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
