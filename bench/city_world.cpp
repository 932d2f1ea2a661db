// The city: map and world build time, the traffic's cost per step, whole fixed steps of the
// city (physics, 40 traffic cars, the scene's behaviours), frames at 1280x720 from the
// driver's seat, peak memory; and the pictures.
//
//   build/bench/bench_city_world --benchmark_filter='Map|World|Traffic|Step'            (headless)
//   xvfb-run -a -s "-screen 0 1920x1080x24" taskset -c 0,1 build/bench/bench_city_world --benchmark_filter=Frame
//   PARKADE_CITY_SHOTS=/tmp/city xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_city_world --benchmark_filter=Shots
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/city/CityChunkCulling.h"
#include "content/city/CityWorldBuilder.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/GlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/traffic/CityMapLoader.h"
#include "platform/traffic/CityNetwork.h"
#include "platform/traffic/TrafficSim.h"
#include "platform/traffic/TrafficSystem.h"
#include "support/CityFixture.h"
#include "support/ProcessUse.h"

namespace parkade {
namespace {

// The city in a window; none (and the benchmark skipped) without a display.
std::unique_ptr<CityFixture> WindowedCity(benchmark::State& state) {
  std::string why;
  auto f = CityFixture::Make(true, &why);
  if (!f) state.SkipWithError(("no display: " + why).c_str());
  return f;
}

// What the live GL copies of meshes and textures hold (the driver keeps them in memory).
double GlMegabytes(CityFixture& f) {
  return f.render->gl() ? static_cast<double>(f.render->gl()->gpu().bytes()) / 1048576.0 : 0.0;
}

void BM_MapLoad(benchmark::State& state) {
  const std::string path = CityMapLoader::DefaultPath();
  for (auto _ : state) benchmark::DoNotOptimize(CityNetwork::Load(path));
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMillisecond);

// Building every street, block, light and tree of the city into a scene (headless).
void BM_WorldBuild(benchmark::State& state) {
  std::size_t vertices = 0, triangles = 0, renderers = 0, colliders = 0;
  for (auto _ : state) {
    auto f = CityFixture::Make(false);
    state.SetIterationTime(f->buildSeconds);
    vertices = triangles = renderers = 0;
    GameObject* city = GameObject::Find("City");
    for (MeshRenderer* r : city->GetComponentsInChildren<MeshRenderer>(true)) {
      ++renderers;
      vertices += r->mesh->vertices.size();
      triangles += r->mesh->indices.size() / 3;
    }
    colliders = city->GetComponentsInChildren<BoxCollider>(true).size();
    for (const char* group : {"Streets", "Buildings", "Green", "Furniture"}) {
      std::size_t t = 0;
      for (MeshRenderer* r : city->transform().Find(group)->gameObject().GetComponentsInChildren<MeshRenderer>(true))
        t += r->mesh->indices.size() / 3;
      state.counters[std::string(group) + "_tris"] = static_cast<double>(t);
    }
  }
  state.counters["renderers"] = static_cast<double>(renderers);
  state.counters["vertices"] = static_cast<double>(vertices);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["colliders"] = static_cast<double>(colliders);
  state.counters["mesh_MB"] = static_cast<double>(vertices * sizeof(MeshVertex) + triangles * 12) / 1048576.0;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_WorldBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The traffic on its own: 40 cars, one step of 1/50 s, once the city has filled.
void BM_TrafficStep(benchmark::State& state) {
  const auto net = CityNetwork::Load(CityMapLoader::DefaultPath());
  SignalClock clock(net->graph());
  TrafficSim sim(net->graph(), clock, 3);
  sim.target = static_cast<int>(state.range(0));
  sim.looks = {{3.8f, 1.66f, 3.5f}, {4.7f, 1.8f, 3.5f}, {5.4f, 1.98f, 1.0f}, {9.6f, 2.5f, 0.5f}, {4.7f, 1.8f, 1.0f}};
  for (int i = 0; i < 1500; ++i) {
    clock.Advance(0.02f);
    sim.Step(0.02f);
  }
  for (auto _ : state) {
    clock.Advance(0.02f);
    sim.Step(0.02f);
  }
  state.counters["cars"] = static_cast<double>(sim.cars().size());
}
BENCHMARK(BM_TrafficStep)->Arg(40)->Arg(120)->Unit(benchmark::kMicrosecond);

// The ten-minute soak with 40 cars, as the test runs it, timed.
void BM_TrafficTenMinutes(benchmark::State& state) {
  const auto net = CityNetwork::Load(CityMapLoader::DefaultPath());
  for (auto _ : state) {
    SignalClock clock(net->graph());
    TrafficSim sim(net->graph(), clock, 7);
    for (int i = 0; i < 30000; ++i) {
      clock.Advance(0.02f);
      sim.Step(0.02f);
    }
    state.counters["respawned_stuck"] = sim.stats().respawnedStuck;
    state.counters["red_passes"] = sim.stats().redLinePasses;
  }
}
BENCHMARK(BM_TrafficTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

// Whole game frames of the city without drawing: physics with every static collider of the
// city, the player's car, 40 traffic bodies moved each step, lights, behaviours.
void BM_CityFrameHeadless(benchmark::State& state) {
  auto f = CityFixture::Make(false);
  f->Run(5.0f);
  std::vector<double> ms;
  for (auto _ : state) {
    TimeFrame(ms, [&] { f->engine.RunFrame(1.0f / 60.0f); });
  }
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  state.counters["p99_ms"] = Percentile(ms, 0.99);
  state.counters["cars"] = f->traffic->count();
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_CityFrameHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// Where a frame goes: PARKADE_CITY_HIDE=Streets,Buildings,Green,Furniture,Lights,Traffic,Car,Sky,Shadows
// leaves those parts out of the driver's frames (the city's groups, the traffic, the player's
// car, the sky's gradient, the sun's shadows); "mat:City Asphalt" leaves out everything of one material,
// "car:Body/Glass" one part of the player's car; "matte:City Office" makes the materials whose
// names begin so matte instead (no highlight), "noshade:Buildings" draws a group without the
// shadow lookup, "shaded:Buildings" gives the lookup back to a group's meshes built without it,
// "Twins" the highlight back to the glossy walls turned from the sun, "Sunless" swaps in the
// city built without the sun's direction. PARKADE_CITY_SWAP=... names parts that are
// left out and put back every few frames instead, each half timed on its own (cpu_ms_out,
// main_ms_out for the main thread alone, fps_out against the same _in): one process, so the
// machine's swings hit both alike.
// What the parts swapped in and out keep while one benchmark runs (each run has a city of its own).
struct Swapped {
  GameObject* city = nullptr;
  GameObject* sunless = nullptr;
  std::set<MeshRenderer*> unshadowed;
} swapped;

void ShowParts(CityFixture& f, const std::string& list, bool show) {
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t comma = std::min(list.find(',', at), list.size());
    const std::string part = list.substr(at, comma - at);
    at = comma + 1;
    if (part == "Sky") f.camera->skyGradient = show;
    else if (part == "Shadows") GameObject::Find("Sun")->GetComponent<Light>()->shadows = show;
    else if (part == "Car") f.car->SetActive(show);
    else if (part == "Traffic") f.traffic->gameObject().SetActive(show);  // Find sees no hidden object
    else if (part == "MoverCulling") {  // the traffic's cars drawn behind the buildings too
      auto* culling = GameObject::Find("City")->GetComponent<CityChunkCulling>();
      culling->movers = show ? Ref<GameObject>(&f.traffic->gameObject()) : Ref<GameObject>();
      if (!show)
        for (MeshRenderer* r : f.traffic->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->set_enabled(true);
    }
    else if (part == "PlainFacets") RenderSettings::Current().plainFacetsTextured = show;  // left out: their own shader
    else if (part == "TrafficLooks") {  // the traffic's renderers only: the cars still drive
      for (MeshRenderer* r : f.traffic->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->set_enabled(show);
    }
    else if (part.rfind("car:", 0) == 0) {
      if (Transform* t = f.car->transform().Find(part.substr(4))) t->gameObject().SetActive(show);
    }
    else if (part.rfind("noshade:", 0) == 0) {
      for (MeshRenderer* r : GameObject::Find("City")->transform().Find(part.substr(8))->gameObject().GetComponentsInChildren<MeshRenderer>(true))
        r->receiveShadows = show;
    }
    else if (part.rfind("shaded:", 0) == 0) {
      // Left out: the group's meshes built to take no shadows (walls above the cut or facing
      // away from the sun) take them again, as every wall did before.
      for (MeshRenderer* r : GameObject::Find("City")->transform().Find(part.substr(7))->gameObject().GetComponentsInChildren<MeshRenderer>(true))
        if (!r->receiveShadows || swapped.unshadowed.count(r)) {
          swapped.unshadowed.insert(r);
          r->receiveShadows = !show;
        }
    }
    else if (part == "Sunless") {
      // Left out: the city as built without knowing where the sun is (every wall takes the
      // lookup, the glossy ones shine on every side), swapped in for the real one (each half's
      // first frame also swaps the colliders).
      if (!swapped.sunless) {
        swapped.city = GameObject::Find("City");
        swapped.sunless = GameObject::Create("City Sunless");
        CityWorldBuilder::Build(*swapped.sunless, CityNetwork::Shared());
        f.render->Upload(*swapped.sunless);
      }
      swapped.city->SetActive(show);
      swapped.sunless->SetActive(!show);
    }
    else if (part == "Twins") {
      // Left out: the matte twins of glossy walls turned from the sun shine as their originals.
      std::map<std::string, float> gloss;
      const auto renderers = GameObject::Find("City")->GetComponentsInChildren<MeshRenderer>(true);
      for (MeshRenderer* r : renderers) gloss.try_emplace(r->material->name, r->material->glossiness);
      const std::string suffix = " Shaded";
      for (MeshRenderer* r : renderers) {
        const std::string& n = r->material->name;
        if (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
          r->material->glossiness = show ? 0.1f : gloss[n.substr(0, n.size() - suffix.size())];
      }
    }
    else if (part.rfind("matte:", 0) == 0) {
      static std::map<Material*, float> gloss;
      for (MeshRenderer* r : GameObject::Find("City")->GetComponentsInChildren<MeshRenderer>(true))
        if (r->material->name.rfind(part.substr(6), 0) == 0) {
          if (!gloss.count(r->material.get())) gloss[r->material.get()] = r->material->glossiness;
          r->material->glossiness = show ? gloss[r->material.get()] : 0.1f;
        }
    }
    else if (part.rfind("mat:", 0) == 0) {
      for (MeshRenderer* r : GameObject::Find("City")->GetComponentsInChildren<MeshRenderer>(true))
        if (r->material->name == part.substr(4)) r->set_enabled(show);
    }
    else if (Transform* t = GameObject::Find("City")->transform().Find(part)) t->gameObject().SetActive(show);
  }
}

std::string EnvList(const char* name) {
  const char* env = std::getenv(name);
  return env ? env : "";
}

// Frames at 1280x720 from the driver's seat, the car moved along Market Avenue; with and
// without hiding the chunks behind the buildings.
void BM_CityDriverFrame(benchmark::State& state) {
  auto f = WindowedCity(state);
  if (!f) return;
  swapped = {};
  const int lane = f->traffic->network->graph().FindLane("n23-n33+0");
  GameObject::Find("Sun")->GetComponent<Light>()->shadows = state.range(0) != 0;
  f->camera->farClip = static_cast<float>(state.range(1));
  RenderSettings::Current().fogEnd = f->camera->farClip - 20.0f;
  RenderSettings::Current().fogStart = 0.2f * f->camera->farClip;
  GameObject::Find("City")->GetComponent<CityChunkCulling>()->occlusion = state.range(2) != 0;
  f->Run(2.0f);
  ShowParts(*f, EnvList("PARKADE_CITY_HIDE"), false);
  const std::string swap = EnvList("PARKADE_CITY_SWAP");
  float s = 10.0f;
  std::vector<double> ms;
  const double cpu0 = ProcessCpuSeconds();
  double cpuIn = 0, cpuOut = 0, wallIn = 0, wallOut = 0, mainIn = 0, mainOut = 0;
  int framesIn = 0, framesOut = 0, frame = 0;
  for (auto _ : state) {
    s = s > 120.0f ? 10.0f : s + 0.2f;
    f->PlaceCar(lane, s);
    // Six frames with the parts, six without, in turn along the same street.
    const bool out = !swap.empty() && (frame++ / 6) % 2 == 1;
    if (!swap.empty() && frame % 6 == 1) ShowParts(*f, swap, !out);
    const double c0 = ProcessCpuSeconds(), m0 = ThreadCpuSeconds();
    TimeFrame(ms, [&] { f->engine.RunFrame(1.0f / 60.0f); });
    ((out ? cpuOut : cpuIn) += ProcessCpuSeconds() - c0);
    ((out ? mainOut : mainIn) += ThreadCpuSeconds() - m0);
    ((out ? wallOut : wallIn) += ms.back());
    ++(out ? framesOut : framesIn);
  }
  if (!swap.empty()) {
    ShowParts(*f, swap, true);
    state.counters["cpu_ms_in"] = 1e3 * cpuIn / std::max(framesIn, 1);
    state.counters["cpu_ms_out"] = 1e3 * cpuOut / std::max(framesOut, 1);
    state.counters["main_ms_in"] = 1e3 * mainIn / std::max(framesIn, 1);
    state.counters["main_ms_out"] = 1e3 * mainOut / std::max(framesOut, 1);
    state.counters["fps_in"] = 1e3 * framesIn / std::max(wallIn, 1e-9);
    state.counters["fps_out"] = 1e3 * framesOut / std::max(wallOut, 1e-9);
  }
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_ms"] = 1e3 * (ProcessCpuSeconds() - cpu0) / static_cast<double>(state.iterations());
  state.counters["p10_ms"] = Percentile(ms, 0.1);
  state.counters["p50_ms"] = Percentile(ms, 0.5);
  const RenderStats& st = f->render->renderer().stats();
  state.counters["draws"] = st.drawCalls;
  state.counters["programs"] = st.programBinds;
  state.counters["materials"] = st.materialBinds;
  state.counters["items"] = st.itemsDrawn;
  state.counters["culled"] = st.itemsCulled;
  {
    std::size_t tris = 0;
    for (MeshRenderer* r : GameObject::Find("City")->GetComponentsInChildren<MeshRenderer>()) tris += r->mesh->triangleCount();
    state.counters["city_tris_shown"] = static_cast<double>(tris);
  }
  state.counters["chunks"] = GameObject::Find("City")->GetComponent<CityChunkCulling>()->shown();
  state.counters["gl_MB"] = GlMegabytes(*f);
  state.counters["peak_MB"] = PeakMegabytes();
}
// (Far 320 is the game's own view of the city: the fog closes in by 300 m.)
BENCHMARK(BM_CityDriverFrame)->ArgNames({"shadows", "far", "occlusion"})->Args({1, 450, 1})->Args({1, 320, 1})->Args({1, 450, 0})
    ->Args({0, 450, 1})->Args({1, 250, 1})->Args({0, 250, 1})
    ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(4.0);

// Peak memory of a drive round the whole city in a window: the driver's view from the middle
// of every lane, so that every chunk has been drawn (and its meshes uploaded) at least once.
void BM_CityTourPeak(benchmark::State& state) {
  auto f = WindowedCity(state);
  if (!f) return;
  const LaneGraph& g = f->traffic->network->graph();
  for (auto _ : state)
    for (const Lane& lane : g.lanes()) {
      f->PlaceCar(lane.id, 0.5f * lane.path.length());
      f->engine.RunFrame(1.0f / 60.0f);
    }
  state.counters["lanes"] = static_cast<double>(g.lanes().size());
  state.counters["upload_ms"] = 1e3 * f->uploadSeconds;
  state.counters["gl_MB"] = GlMegabytes(*f);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_CityTourPeak)->Iterations(1)->Unit(benchmark::kSecond);

// The pictures: a street from the driver's seat, an intersection at red, the map from above.
void BM_Shots(benchmark::State& state) {
  const char* dir = std::getenv("PARKADE_CITY_SHOTS");
  if (!dir) {
    state.SkipWithError("set PARKADE_CITY_SHOTS=DIR");
    return;
  }
  auto f = WindowedCity(state);
  if (!f) return;
  const std::string out(dir);
  ShowParts(*f, EnvList("PARKADE_CITY_HIDE"), false);  // pictures without some part, to compare
  const LaneGraph& g = f->traffic->network->graph();
  for (auto _ : state) {
    f->Run(8.0f);  // traffic fills the streets
    f->PlaceCar(g.FindLane("n23-n33+0"), 40.0f);
    f->Run(0.2f);
    f->render->Screenshot(out + "/street.png");
    // The first approach ahead that shows red, seen from 30 m before its line.
    for (int tries = 0; tries < 200; ++tries) {
      const int lane = g.FindLane("n32-n33+0");
      const int approach = g.lanes()[lane].approach;
      if (f->traffic->network->Light(approach).signal == Signal::Red) {
        const float len = g.lanes()[lane].path.length();
        f->PlaceCar(lane, len - 20.0f);
        f->Run(0.1f);
        f->render->Screenshot(out + "/red.png");
        break;
      }
      f->Run(0.5f);
    }
    // Parked cars from the pavement beside a car park.
    Transform& eye = f->camera->transform();
    eye.set_position({-452.0f, 1.7f, -231.0f});
    eye.LookAt({-445.0f, 0.3f, -212.0f});
    f->engine.RunFrame(1.0f / 60.0f);
    f->render->Screenshot(out + "/carpark.png");
    // From above: the whole map.
    RenderSettings::Current().fog = false;
    f->camera->farClip = 3000.0f;
    f->camera->nearClip = 100.0f;  // depth precision for paint 2 cm above the ground, 1 km away
    auto* culling = GameObject::Find("City")->GetComponent<CityChunkCulling>();
    culling->occlusion = false;
    for (CityChunkCulling::Chunk& c : culling->chunks) c.reach = 1e6f;
    Transform& cam = f->camera->transform();
    cam.set_position({0.0f, 980.0f, -60.0f});
    cam.LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    f->engine.RunFrame(1.0f / 60.0f);
    f->render->Screenshot(out + "/top.png");
    f->camera->nearClip = 0.5f;
    cam.set_position({-160.0f, 140.0f, -260.0f});
    cam.LookAt({-75.0f, 0.0f, -75.0f});
    f->engine.RunFrame(1.0f / 60.0f);
    f->render->Screenshot(out + "/downtown.png");
    cam.set_position({-420.0f, 90.0f, 330.0f});
    cam.LookAt({-300.0f, 0.0f, 430.0f});
    f->engine.RunFrame(1.0f / 60.0f);
    f->render->Screenshot(out + "/oldtown.png");
  }
}
BENCHMARK(BM_Shots)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
