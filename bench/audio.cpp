// Audio costs: synthesising the clips (paid once, the first time each is asked for) and
// moving many playing sources on each frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/EffectSounds.h"
#include "platform/audio/MusicLoops.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace parkade {
namespace {

void BM_SynthMenuMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MusicLoops::Menu());
}
BENCHMARK(BM_SynthMenuMusic)->Unit(benchmark::kMillisecond);

void BM_SynthDrivingMusic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(MusicLoops::Driving());
}
BENCHMARK(BM_SynthDrivingMusic)->Unit(benchmark::kMillisecond);

void BM_SynthEngineLoop(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(EffectSounds::EngineLoop());
}
BENCHMARK(BM_SynthEngineLoop)->Unit(benchmark::kMillisecond);

// One frame with N sources playing a looping clip; reports time per source per frame.
void BM_AdvanceSources(benchmark::State& state) {
  Engine engine;
  engine.AddSystem(std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>()));
  AudioClipRef clip = SoundLibrary::Get(SoundLibrary::kIndicatorTick);
  const auto n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* s = GameObject::Create("src")->AddComponent<AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->Play();
  }
  for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AdvanceSources)->Arg(16)->Arg(256);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
