// Scene engine costs: per-behaviour update dispatch and instantiating a large template.
#include <benchmark/benchmark.h>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

class Counter : public Behaviour {
  PARKADE_COMPONENT(Counter)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// One frame with N behaviours; report ns per behaviour per frame.
void BM_UpdateDispatch(benchmark::State& state) {
  Engine engine;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) GameObject::Create("o")->AddComponent<Counter>();
  engine.RunFrame(0.0f);
  for (auto _ : state) engine.RunFrame(1.0f / 60);
  // Seconds per behaviour per frame (shown as ns/us by the reporter's unit suffix).
  state.counters["per_behaviour"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateDispatch)->Arg(10000);

// Instantiating a 1,000-object template (a tree of depth 3 with a behaviour on each object),
// and destroying it again.
void BM_Instantiate1000(benchmark::State& state) {
  Engine engine;
  GameObject* tmpl = engine.templateScene().Create("tmpl");
  int made = 1;
  for (int a = 0; a < 10 && made < 1000; ++a) {
    GameObject* ga = GameObject::Create("a", tmpl);
    ++made;
    for (int b = 0; b < 10 && made < 1000; ++b) {
      GameObject* gb = GameObject::Create("b", ga);
      ++made;
      for (int c = 0; c < 9 && made < 1000; ++c, ++made) GameObject::Create("c", gb)->AddComponent<Counter>();
    }
  }
  for (auto _ : state) {
    GameObject* copy = Instantiate(tmpl);
    benchmark::DoNotOptimize(copy);
    state.PauseTiming();
    Destroy(copy);
    engine.RunFrame(0.0f);
    state.ResumeTiming();
  }
  state.counters["objects"] = made;
}
BENCHMARK(BM_Instantiate1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
