// UI costs: laying out and drawing 300 widgets (150 rounded tiles with a number label each,
// like a level grid), with the labels unchanged or all changing every frame; hit testing among
// them; and baking the UI atlas.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/device/Input.h"
#include "platform/render/UiDrawList.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace parkade {
namespace {

constexpr int kTiles = 150;  // each an image and a text: 300 widgets

struct Grid {
  Engine engine;
  std::vector<Text*> labels;
  Grid() {
    Input::SetScreenSize({1920, 1080});
    InstallUi(engine, PlatformOptions{});
    GameObject* canvas = Ui::CreateCanvas("Canvas");
    GameObject* panel = Ui::Create("Levels", canvas, UiPlace::Fill(40));
    for (int i = 0; i < kTiles; ++i) {
      const glm::vec2 pos{20.0f + 120.0f * static_cast<float>(i % 15), -20.0f - 100.0f * static_cast<float>(i / 15)};
      GameObject* tile = Ui::Create("Level" + std::to_string(i), panel, UiPlace::At(UiAnchor::TopLeft, {100, 80}, pos));
      Ui::AddPanel(tile, Ui::Amber(), 16);
      labels.push_back(Ui::CreateText("Number", tile, UiPlace::Fill(), std::to_string(i + 1), 40,
                                      Ui::Hex(0x11161C)));
    }
  }
  UiSystem& ui() { return *engine.GetSystem<UiSystem>(); }
};

void Report(benchmark::State& state, const UiDrawList& list) {
  std::size_t vertices = 0;
  for (auto& b : list.batches) vertices += b.vertices.size();
  state.counters["widgets"] = 2 * kTiles;
  state.counters["batches"] = static_cast<double>(list.batches.size());
  state.counters["vertices"] = static_cast<double>(vertices);
}

// The UI's end of a frame: layout, and the frame's draw list filled.
void BM_LayoutAndDraw300(benchmark::State& state) {
  Grid grid;
  for (auto _ : state) {
    grid.ui().DrawInto(UiDrawList::Frame());
    benchmark::DoNotOptimize(UiDrawList::Frame().batches.data());
  }
  Report(state, UiDrawList::Frame());
}
BENCHMARK(BM_LayoutAndDraw300)->Unit(benchmark::kMicrosecond);

// Every label changes every frame (a worst case: the game changes a few counters at most).
void BM_LayoutAndDraw300AllTextChanging(benchmark::State& state) {
  Grid grid;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (std::size_t i = 0; i < grid.labels.size(); ++i) grid.labels[i]->text = std::to_string(frame + i);
    grid.ui().DrawInto(UiDrawList::Frame());
    benchmark::DoNotOptimize(UiDrawList::Frame().batches.data());
  }
  Report(state, UiDrawList::Frame());
}
BENCHMARK(BM_LayoutAndDraw300AllTextChanging)->Unit(benchmark::kMicrosecond);

// What a press costs: a fresh layout and the hit test.
void BM_PressHitTest300(benchmark::State& state) {
  Grid grid;
  for (auto _ : state) benchmark::DoNotOptimize(grid.ui().LayoutNow().Raycast({500, 400}));
}
BENCHMARK(BM_PressHitTest300)->Unit(benchmark::kMicrosecond);

// Both faces rasterised and the atlas composed (once per process in the game).
void BM_BakeUiAtlas(benchmark::State& state) {
  for (auto _ : state) {
    UiAtlas atlas;
    benchmark::DoNotOptimize(atlas.texture().get());
  }
}
BENCHMARK(BM_BakeUiAtlas)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
