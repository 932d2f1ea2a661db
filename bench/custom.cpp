// Every course the custom builder allows, driven to its target by the autopilot through the
// real controls and physics with each of the ten cars; prints how many drives ended on the
// target without a single hit (all of them should) and names any that did not.
//
// PARKADE_SHARD=i/n drives only every n-th course from the i-th (0-based), so the whole set
// can be spread over several processes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "core/StoreKeys.h"
#include "custom/CourseCatalogue.h"
#include "custom/CustomManger.h"
#include "parking/Autopilot.h"
#include "platform/scene/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace parkade {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kCars = 10;

std::unique_ptr<GameSession> Boot(int car) {
  auto s = std::make_unique<GameSession>(SessionOptions{});
  s->store().SetInt(StoreKeys::CarON, car);
  s->store().SetInt(StoreKeys::LoadScene, 3);
  s->Boot(3);
  s->RunFrames(2, kFrame);
  return s;
}

bool Shown(const Ref<GameObject>& g) { return g && g->activeInHierarchy(); }

enum class End { Parked, Touched, Failed, Stuck };

// Lays the course as the buttons do, waits for the hand-off and lets the autopilot drive.
End DriveOne(GameSession& s, const CourseCatalogue::Course& course, double* simulated) {
  CustomManger& m = *CustomManger::Instance;
  for (int n : course) m.StateShape_fun(n);
  if (course.size() < 3) m.StateShape_fun(CustomManger::kFinishPiece);
  int frames = 0;
  bool piloted = false;
  for (; frames < 60 * 150; ++frames) {
    s.RunFrames(1, kFrame);
    VehicleController* car = m.playerCarController.get();
    if (!piloted && m.isComplete && car && car->acceptsInput()) piloted = Autopilot::Switch(true, nullptr);
    if (Shown(m.BeforeCompletePanel) || Shown(m.FailPanel) || (m.RemaingCount >= 4)) break;
  }
  *simulated += frames * kFrame;
  if (Shown(m.BeforeCompletePanel)) return m.RemaingCount == 0 ? End::Parked : End::Touched;
  return m.RemaingCount >= 4 ? End::Failed : End::Stuck;
}

std::string Name(const CourseCatalogue::Course& c) {
  std::string s = "start";
  for (int n : c) s += " " + std::to_string(n);
  return s + " finish";
}

void BM_EveryCourseEveryCar(benchmark::State& state) {
  int shard = 0, shards = 1;
  if (const char* env = std::getenv("PARKADE_SHARD")) std::sscanf(env, "%d/%d", &shard, &shards);
  std::vector<CourseCatalogue::Course> courses;
  {
    auto s = Boot(0);
    courses = CourseCatalogue::All(*CustomManger::Instance);
  }
  for (auto _ : state) {
    int drives = 0, clean = 0;
    double simulated = 0.0;
    const auto t0 = std::chrono::steady_clock::now();
    for (std::size_t i = static_cast<std::size_t>(shard); i < courses.size(); i += static_cast<std::size_t>(shards)) {
      for (int car = 0; car < kCars; ++car) {
        auto s = Boot(car);
        const End end = DriveOne(*s, courses[i], &simulated);
        ++drives;
        if (end == End::Parked) {
          ++clean;
        } else {
          const char* why = end == End::Touched ? "parked after a touch" : end == End::Failed ? "failed" : "stuck";
          const glm::vec3 at = CustomManger::Instance->Player ? CustomManger::Instance->Player->transform().position() : glm::vec3(0);
          std::fprintf(stderr, "custom course %s, car %d: %s (hits %d, car at %.1f, %.1f)\n", Name(courses[i]).c_str(),
                       car + 1, why, CustomManger::Instance->RemaingCount, at.x, at.z);
        }
      }
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("custom courses (shard %d/%d): %zu allowed in all; %d drives (%d cars), %d completed without a hit\n",
                shard, shards, courses.size(), drives, kCars, clean);
    state.counters["courses_all"] = static_cast<double>(courses.size());
    state.counters["drives"] = drives;
    state.counters["clean"] = clean;
    state.counters["sim_s_per_wall_s"] = simulated / wall;
  }
}
BENCHMARK(BM_EveryCourseEveryCar)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace parkade

BENCHMARK_MAIN();
