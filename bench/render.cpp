// Frames per second at 1280x720 under the GL renderer. BM_ParkingSceneFrame: a representative
// parking scene with the driving HUD, drawn into a 1280x720 window: about 200 parked boxes on marked asphalt, kerbs, the
// player's car, the sun with shadows, and a HUD of buttons and labels laid out by the UI.
// Each iteration is one whole engine frame (UI layout, render, swap), the camera circling the
// car so culling and shadows see a moving view. BM_GamePlayFrame: the real first parking
// level, whole game frames; BM_GamePlayDrivingFrame: the same with the car driving a circle.
// BM_MenuFrame: the main menu over the garage's turntable.
// BM_DrivingFrameAllocs: heap allocations the game makes in a steady driving frame (the car
// circling on the first level), counted by replacing the global operator new. All need a
// display (xvfb-run).
//
//   xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0,1 build/bench/bench_render
#include <benchmark/benchmark.h>

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "menu/MenuManger.h"
#include "platform/device/DeviceSystem.h"
#include "platform/device/Input.h"
#include "platform/device/Window.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/PlatformOptions.h"
#include "platform/ui/Ui.h"
#include "support/ProcessUse.h"

// GCC sees the replaced operators' malloc and free inlined into callers and mistakes them for
// a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

// Every allocation of the program passes here, so a frame's count can be read before and after.
// While counting, an allocation is the game's when one of its nearest callers lies in the
// program's own code (the game is linked in); the GL driver's own allocations, made below a
// draw call, are counted apart.
extern "C" char __executable_start, etext;
std::atomic<bool> gCounting{false};
std::atomic<long> gGameAllocations{0}, gDriverAllocations{0};

void* operator new(std::size_t n) {
  if (gCounting.load(std::memory_order_relaxed)) {
    void* frames[5];
    const int depth = backtrace(frames, 5);
    bool game = false;
    for (int i = 1; i < depth && !game; ++i)
      game = frames[i] >= static_cast<void*>(&__executable_start) && frames[i] < static_cast<void*>(&etext);
    (game ? gGameAllocations : gDriverAllocations).fetch_add(1, std::memory_order_relaxed);
    if (game && std::getenv("PARKADE_ALLOC_SITES")) {  // where, for chasing them down
      for (int i = 1; i < depth; ++i)
        std::fprintf(stderr, "0x%lx ", static_cast<unsigned long>(static_cast<char*>(frames[i]) - &__executable_start));
      std::fprintf(stderr, "\n");
    }
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace parkade {
namespace {

GameObject* Solid(const char* name, const MeshRef& mesh, const MaterialRef& mat, glm::vec3 at, glm::vec3 scale,
                  GameObject* parent = nullptr) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().set_localPosition(at);
  g->transform().set_localScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  r->material = mat;
  return g;
}

void BuildLot() {
  const MeshRef box = Mesh::Box(), plane = Mesh::Plane(), wheel = Mesh::Cylinder(20);
  auto asphalt = Material::Create("Asphalt", glm::vec4(1), TextureLibrary::Asphalt());
  asphalt->glossiness = 0.05f;  // as the game's ground: matte
  Solid("Ground", Mesh::Plane(30.0f), asphalt, {0, 0, 0}, {150, 1, 150})->GetComponent<MeshRenderer>()->castShadows = false;
  auto lines = Material::Create("Markings", glm::vec4(1), TextureLibrary::Markings());
  lines->transparent = true;
  MaterialRef paints[6];
  for (int i = 0; i < 6; ++i) paints[i] = Material::Create("Paint", glm::vec4(1), TextureLibrary::BodyFinish(i * 3));
  // 10 rows of 20 places; every place but a few holds a parked box.
  int boxes = 0;
  for (int row = 0; row < 10; ++row) {
    for (int col = 0; col < 20; ++col) {
      const glm::vec3 at(-27.0f + 2.8f * static_cast<float>(col), 0.0f, -30.0f + 7.0f * static_cast<float>(row));
      if (row % 3 == 0) Solid("Bay", plane, lines, at + glm::vec3(0, 0.01f, 0), {2.8f, 1, 5.4f})->GetComponent<MeshRenderer>()->castShadows = false;
      if ((row * 20 + col) % 17 == 3) continue;
      Solid("Parked", box, paints[(row + col) % 6], at + glm::vec3(0, 0.75f, 0), {1.8f, 1.5f, 4.2f});
      ++boxes;
    }
  }
  auto kerbA = Material::Create("KerbA", glm::vec4(0.85f, 0.85f, 0.85f, 1));
  auto kerbB = Material::Create("KerbB", glm::vec4(0.75f, 0.22f, 0.17f, 1));
  for (int i = 0; i < 24; ++i)
    Solid("Kerb", box, i % 2 ? kerbB : kerbA, {-30.0f + 2.5f * static_cast<float>(i), 0.1f, 42.0f}, {2.5f, 0.2f, 0.4f});

  GameObject* car = GameObject::Create("Car");
  car->transform().set_localPosition({0, 0, 38});
  auto body = Material::Create("Body", glm::vec4(1), TextureLibrary::BodyFinish(13));
  auto glass = Material::Create("Glass", glm::vec4(0.15f, 0.2f, 0.25f, 1));
  auto rim = Material::Create("Rim", glm::vec4(1), TextureLibrary::Rim(2));
  Solid("Body", box, body, {0, 0.65f, 0}, {1.8f, 0.7f, 4.2f}, car);
  Solid("Cabin", box, glass, {0, 1.25f, -0.3f}, {1.6f, 0.55f, 2.2f}, car);
  for (int i = 0; i < 4; ++i) {
    GameObject* w = Solid("Wheel", wheel, rim, {i % 2 ? 0.85f : -0.85f, 0.35f, i < 2 ? 1.35f : -1.35f}, {0.7f, 0.3f, 0.7f}, car);
    w->transform().set_localEulerAngles({0, 0, 90});
  }
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().set_localEulerAngles({50, -30, 0});
  sun->AddComponent<Light>();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->AddComponent<Camera>();
  benchmark::DoNotOptimize(boxes);
}

// The driving HUD: pause, level and timer, hit markers, settings/camera/reset, arrows,
// pedals, gear, horn and the three indicator buttons.
void BuildHud() {
  GameObject* hud = Ui::CreateCanvas("HUD");
  auto button = [&](const char* name, UiAnchor a, glm::vec2 size, glm::vec2 pos, const char* label) {
    Ui::CreateButton(name, hud, UiPlace::At(a, size, pos), {.label = label});
  };
  button("Pause", UiAnchor::TopLeft, {96, 96}, {24, -24}, "II");
  Ui::CreateText("Level", hud, UiPlace::At(UiAnchor::TopLeft, {300, 60}, {140, -24}), "LEVEL 12", 40.0f);
  Ui::CreateText("Timer", hud, UiPlace::At(UiAnchor::TopLeft, {300, 60}, {140, -84}), "01:23", 48.0f);
  for (int i = 0; i < 4; ++i)
    Ui::CreateImage("Hit", hud, UiPlace::At(UiAnchor::Top, {80, 48}, {-150.0f + 100.0f * static_cast<float>(i), -30}), Ui::White());
  button("Settings", UiAnchor::TopRight, {96, 96}, {-24, -24}, "S");
  button("View", UiAnchor::TopRight, {96, 96}, {-136, -24}, "V");
  button("Reset", UiAnchor::TopRight, {96, 96}, {-248, -24}, "R");
  button("Left", UiAnchor::BottomLeft, {180, 180}, {40, 40}, "<");
  button("Right", UiAnchor::BottomLeft, {180, 180}, {240, 40}, ">");
  button("Brake", UiAnchor::BottomRight, {160, 240}, {-220, 40}, "BRAKE");
  button("Gas", UiAnchor::BottomRight, {160, 240}, {-40, 40}, "GAS");
  button("Gear", UiAnchor::BottomRight, {120, 200}, {-60, 300}, "D");
  button("Horn", UiAnchor::BottomRight, {110, 90}, {-400, 40}, "HORN");
  for (int i = 0; i < 3; ++i)
    button("Indicator", UiAnchor::Bottom, {110, 90}, {-130.0f + 130.0f * static_cast<float>(i), 30}, "<>");
}

// The game's own window at 1280x720.
SessionOptions Windowed() {
  SessionOptions options;
  options.headless = false;
  options.width = 1280;
  options.height = 720;
  return options;
}

// The first parking level with the first car, once the intro flight has handed over to the
// chase camera.
void FirstLevelAfterIntro(GameSession& session) {
  session.store().SetInt("ModeID", 0);
  session.store().SetInt("levelID", 0);
  session.store().SetInt("CarON", 0);
  session.store().SetInt("LoadScene", 2);
  session.Boot(2);
  session.RunSeconds(8.0);
}

// Frames a second over the timed frames, and what the last frame drew.
void DrawCounters(benchmark::State& state, const RenderStats& st) {
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = st.drawCalls;
  state.counters["items"] = st.itemsDrawn;
  state.counters["culled"] = st.itemsCulled;
  state.counters["casters"] = st.shadowCasters;
  state.counters["ui_draws"] = st.uiDrawCalls;
}

// With the named variable set to a path, the frame the bench measures is saved there first, so
// a run can show what it timed.
void ShotIfAsked(RenderSystem& rs, const char* variable) {
  if (const char* path = std::getenv(variable)) rs.Screenshot(path);
}

void BM_ParkingSceneFrame(benchmark::State& state) {
  const bool shadows = state.range(0) != 0;
  std::string why;
  WindowOptions wo;
  wo.width = 1280;
  wo.height = 720;
  wo.vsync = false;
  auto window = Window::Open(wo, &why);
  if (!window) {
    state.SkipWithError(("no display: " + why).c_str());
    return;
  }
  Input::Reset();
  Input::SetScreenSize(window->drawableSize());
  RenderSettings::Current() = RenderSettings{};
  Engine engine;
  PlatformOptions po;
  po.headless = true;
  InstallUi(engine, po);
  auto* rs = engine.AddSystem(std::make_unique<RenderSystem>(window));
  BuildLot();
  BuildHud();
  Light* sun = GameObject::Find("Sun")->GetComponent<Light>();
  sun->shadows = shadows;
  Transform& cam = GameObject::Find("Main Camera")->transform();
  const glm::vec3 car(0, 1, 38);
  float angle = 0.0f;
  auto frame = [&] {
    angle += 0.01f;
    cam.set_position(car + glm::vec3(std::sin(angle) * 9.0f, 4.0f, -std::cos(angle) * 9.0f));
    cam.LookAt(car);
    engine.RunFrame(1.0f / 60.0f);
  };
  for (int i = 0; i < 5; ++i) frame();  // uploads
  const auto uploads0 = rs->gl()->gpu().uploads();
  const double cpu0 = ProcessCpuSeconds();
  std::vector<double> frameMs;
  for (auto _ : state) {
    TimeFrame(frameMs, frame);
  }
  const double cpuPerFrame = (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  state.counters["cpu_ms_all_threads"] = cpuPerFrame * 1e3;
  // Meshes and textures sent to GL again during the timed frames (0 when nothing changed).
  state.counters["uploads"] = static_cast<double>(rs->gl()->gpu().uploads() - uploads0);
  // On a shared machine other work stretches some frames; the fastest tenth shows what the
  // renderer itself needs.
  state.counters["p10_ms"] = Percentile(frameMs, 0.1);
  DrawCounters(state, rs->renderer().stats());
}
BENCHMARK(BM_ParkingSceneFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The game itself: a windowed session (device, physics, vehicle, UI, audio, renderer) in the
// first parking level with the first car, after the intro flight has handed over to the
// chase camera; the car waits at its start.
void BM_GamePlayFrame(benchmark::State& state) {
  GameSession session(Windowed());
  auto* device = session.engine().GetSystem<DeviceSystem>();
  auto* rs = session.engine().GetSystem<RenderSystem>();
  if (!device || !device->window() || !rs || !rs->gl()) {
    state.SkipWithError("no display or no GL: run under xvfb-run");
    return;
  }
  FirstLevelAfterIntro(session);
  ShotIfAsked(*rs, "PARKADE_BENCH_SHOT_LEVEL");
  const auto uploads0 = rs->gl()->gpu().uploads();
  const double cpu0 = ProcessCpuSeconds();
  std::vector<double> frameMs;
  for (auto _ : state) {
    TimeFrame(frameMs, [&] { session.engine().RunFrame(1.0f / 60.0f); });
  }
  state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations()) * 1e3;
  state.counters["uploads"] = static_cast<double>(rs->gl()->gpu().uploads() - uploads0);
  state.counters["p10_ms"] = Percentile(frameMs, 0.1);
  DrawCounters(state, rs->renderer().stats());
}
BENCHMARK(BM_GamePlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The same level with the car driving a circle, the chase camera turning after it.
void BM_GamePlayDrivingFrame(benchmark::State& state) {
  GameSession session(Windowed());
  auto* rs = session.engine().GetSystem<RenderSystem>();
  if (!rs || !rs->gl()) {
    state.SkipWithError("no display or no GL: run under xvfb-run");
    return;
  }
  FirstLevelAfterIntro(session);
  DriveInput in;
  in.throttle = 0.35f;
  in.steer = 0.6f;
  Input::SetScriptDrive(in, true);
  session.RunSeconds(3.0);
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) session.engine().RunFrame(1.0f / 60.0f);
  state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations()) * 1e3;
  DrawCounters(state, rs->renderer().stats());
  Input::SetScriptDrive({}, false);
}
BENCHMARK(BM_GamePlayDrivingFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Frames of a session booted into `scene` (after `settle` seconds), with fps and CPU time.
// `returning`: the privacy prompt accepted and the day's reward taken, as a player who has
// played before meets the menu; `garage`: the garage opened on the turntable.
struct MenuVisit {
  bool returning = false;
  bool garage = false;
};

void SessionFrames(benchmark::State& state, int scene, double settle, const char* shotVariable,
                   MenuVisit visit = {}) {
  GameSession session(Windowed());
  auto* rs = session.engine().GetSystem<RenderSystem>();
  if (!rs || !rs->gl()) {
    state.SkipWithError("no display or no GL: run under xvfb-run");
    return;
  }
  session.store().SetInt("CarON", 0);
  if (visit.returning) {
    session.store().SetString(StoreKeys::PRIVACY, "Yes");
    session.store().SetInt(StoreKeys::reward_panel, 2);  // the calendar has opened by itself once
  }
  session.Boot(scene);
  session.RunSeconds(settle);
  if (visit.garage) {
    GameObject* menu = GameObject::FindWithTag(MenuManger::kTag);
    if (!menu || !menu->GetComponent<MenuManger>()) {
      state.SkipWithError("no menu manager in the menu scene");
      return;
    }
    menu->GetComponent<MenuManger>()->Grage_fun();
    session.RunSeconds(2.0);
  }
  ShotIfAsked(*rs, shotVariable);
  const double cpu0 = ProcessCpuSeconds();
  for (auto _ : state) session.engine().RunFrame(1.0f / 60.0f);
  state.counters["cpu_ms_all_threads"] = (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations()) * 1e3;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draws"] = rs->renderer().stats().drawCalls;
}

void BM_MenuFrame(benchmark::State& state) { SessionFrames(state, 1, 6.0, "PARKADE_BENCH_SHOT_MENU"); }
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The garage a returning player opens from the menu: the car on the turntable in the showroom.
void BM_GarageFrame(benchmark::State& state) {
  SessionFrames(state, 1, 6.0, "PARKADE_BENCH_SHOT_GARAGE", {.returning = true, .garage = true});
}
BENCHMARK(BM_GarageFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

void BM_DrivingFrameAllocs(benchmark::State& state) {
  GameSession session(Windowed());
  FirstLevelAfterIntro(session);
  DriveInput in;
  in.throttle = 0.35f;
  in.steer = 0.6f;
  Input::SetScriptDrive(in, true);
  session.RunSeconds(3.0);  // rolling, turning, every cache warm
  long frames = 0;
  void* warm[2];
  backtrace(warm, 2);  // loads the unwinder before counting starts
  gGameAllocations = 0;
  gDriverAllocations = 0;
  gCounting = true;
  for (auto _ : state) {
    session.engine().RunFrame(1.0f / 60.0f);
    ++frames;
  }
  gCounting = false;
  state.counters["game_allocs_per_frame"] = static_cast<double>(gGameAllocations.load()) / static_cast<double>(frames);
  state.counters["driver_allocs_per_frame"] = static_cast<double>(gDriverAllocations.load()) / static_cast<double>(frames);
  Input::SetScriptDrive({}, false);
}
BENCHMARK(BM_DrivingFrameAllocs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(300);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
