// The parking run, headless (the null renderer): how fast a level plays in simulated seconds
// per wall second, what one frame of game code plus physics costs (median and 99th
// percentile over a whole autopilot run), and how long the hand-off takes to the first frame
// of "GamePlay".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<GameSession> HandOff(int mode, int levelIndex, int car) {
  auto s = std::make_unique<GameSession>(SessionOptions{});
  s->store().SetInt(StoreKeys::ModeID, mode);
  s->store().SetInt(StoreKeys::levelID, levelIndex);
  s->store().SetInt(StoreKeys::CarON, car);
  s->store().SetInt(StoreKeys::LoadScene, 2);
  return s;
}

bool Landed() {
  GameManger* m = GameManger::Instance.get();
  return m && m->ControlPanel && m->ControlPanel->activeInHierarchy();
}

bool Parked() {
  GameManger* m = GameManger::Instance.get();
  return m && m->BeforeCompletePanel && m->BeforeCompletePanel->activeInHierarchy();
}

// Boots a level, lands the intro and switches the autopilot on.
std::unique_ptr<GameSession> Driving(int mode, int levelIndex, int car) {
  auto s = HandOff(mode, levelIndex, car);
  s->Boot(2);
  for (int i = 0; i < 3600 && !Landed(); ++i) s->RunFrames(1, kFrame);
  Autopilot::Switch(true, nullptr);
  return s;
}

// From the hand-off keys to the end of the first frame of "GamePlay": the scene, the car and
// the level built (their templates too on the first run of a process) and every Start done.
// The first run of the process also paints the shared textures and builds the meshes; it is
// reported on its own as cold_ms.
void BM_HandOffToFirstFrame(benchmark::State& state) {
  static bool cold = true;
  for (auto _ : state) {
    state.PauseTiming();
    auto s = HandOff(3, 4, 5);
    state.ResumeTiming();
    const auto t0 = Clock::now();
    s->Boot(2);
    s->RunFrames(1, kFrame);
    if (cold) state.counters["cold_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    cold = false;
    benchmark::DoNotOptimize(GameManger::Instance.get());
    state.PauseTiming();
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HandOffToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// A whole level from its first frame (the intro flight) to the parked car; simulated seconds
// per wall second. The scene's build is BM_HandOffToFirstFrame.
void BM_LevelRunSpeed(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0)), level = static_cast<int>(state.range(1));
  double simulated = 0.0, wall = 0.0;
  for (auto _ : state) {
    auto s = HandOff(mode, level, 1);
    s->Boot(2);
    const auto t0 = Clock::now();
    int frames = 0;
    bool piloted = false;
    for (; frames < 7200 && !Parked(); ++frames) {
      s->RunFrames(1, kFrame);
      if (!piloted && Landed()) piloted = Autopilot::Switch(true, nullptr);
    }
    wall += std::chrono::duration<double>(Clock::now() - t0).count();
    simulated += frames * kFrame;
    if (!Parked()) state.SkipWithError("the autopilot did not park");
    s.reset();
  }
  state.counters["sim_s_per_wall_s"] = simulated / wall;
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelRunSpeed)->Args({0, 2})->Args({2, 4})->Args({3, 4})->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame (input, physics steps, rules, HUD, routines, UI layout) while the autopilot
// drives; each iteration times one frame and the percentiles cover the whole run.
void BM_FrameWhileDriving(benchmark::State& state) {
  auto s = Driving(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 5);
  std::vector<double> us;
  for (auto _ : state) {
    if (Parked()) {
      state.PauseTiming();
      s.reset();  // one session at a time
      s = Driving(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 5);
      state.ResumeTiming();
    }
    const auto t0 = Clock::now();
    s->RunFrames(1, kFrame);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
  }
  std::sort(us.begin(), us.end());
  const auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<std::size_t>(q * us.size()))]; };
  state.counters["p50_us"] = at(0.50);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = us.back();
}
BENCHMARK(BM_FrameWhileDriving)->Args({2, 4})->Args({3, 4})->Iterations(3000)->Unit(benchmark::kMicrosecond);


}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
