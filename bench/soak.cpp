// Long runs that must hold up: N parking levels played back to back by the autopilot (each
// mode and car in turn, through every level number), counting those parked and the resident
// memory after level 200 and at the end, which must stay flat. Progress goes to stderr every
// 100 levels.
//
//   BM_LevelSoak/N   completed (of N), rss_MiB_at_200, rss_MiB_end, peak_rss_MiB
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "parking/Autopilot.h"
#include "parking/GameManger.h"
#include "platform/scene/GameObject.h"
#include "support/ProcessUse.h"

namespace parkade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 7200;  // two minutes of game time a level

bool Panel(Ref<GameObject> DrivingSceneManager::*panel) {
  GameManger* m = GameManger::Instance.get();
  GameObject* g = m ? (m->*panel).get() : nullptr;
  return g && g->activeInHierarchy();
}

// One level: hand-off, intro, autopilot until the car is parked.
bool PlayLevel(int mode, int levelIndex, int car) {
  GameSession s(SessionOptions{});
  s.store().SetInt(StoreKeys::ModeID, mode);
  s.store().SetInt(StoreKeys::levelID, levelIndex);
  s.store().SetInt(StoreKeys::CarON, car);
  s.store().SetInt(StoreKeys::LoadScene, 2);
  s.Boot(2);
  bool piloted = false;
  for (int i = 0; i < kMaxFrames && !Panel(&GameManger::BeforeCompletePanel); ++i) {
    s.RunFrames(1, kFrame);
    if (!piloted && Panel(&GameManger::ControlPanel)) piloted = Autopilot::Switch(true, nullptr);
  }
  return Panel(&GameManger::BeforeCompletePanel);
}

void BM_LevelSoak(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int completed = 0;
    for (int i = 0; i < n; ++i) {
      if (PlayLevel(i % 4, (i / 4) % 50, i % 10)) ++completed;
      if (i + 1 == 200) state.counters["rss_MiB_at_200"] = StatusMiB("VmRSS:");
      if ((i + 1) % 100 == 0)
        std::fprintf(stderr, "soak: %d levels, %d parked, rss %.1f MiB\n", i + 1, completed, StatusMiB("VmRSS:"));
    }
    state.counters["completed"] = completed;
    state.counters["rss_MiB_end"] = StatusMiB("VmRSS:");
    state.counters["peak_rss_MiB"] = PeakMegabytes();
  }
}
BENCHMARK(BM_LevelSoak)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
