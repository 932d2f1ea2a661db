// levelgen: writes the parking levels, assets/levels/<mode>/NN.json, from a seed. The same
// seed writes the same bytes. Each mode's fifty levels are drawn along its curve, then
// numbered by their measured difficulty, so the numbers a player meets rise with it.
//
//   levelgen [--seed N] [--out DIR] [--threads N] [--drive]
//
// --drive also has the autopilot drive every drawn level with each of the ten cars in the
// game's physics, and draws again where one of them touches anything or does not park; it
// runs on one thread (the game is one per process).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/CarTemplates.h"
#include "levelgen/LevelGenerator.h"
#include "levelgen/LevelProof.h"
#include "levelgen/LevelWriter.h"

namespace fs = std::filesystem;
using parkade::LevelDesc;
using parkade::LevelGenerator;

namespace {

bool DrivenByEveryCar(const LevelDesc& level, std::string* why) {
  for (int car = 0; car < parkade::CarTemplates::kCount; ++car) {
    const parkade::LevelProof::Run r = parkade::LevelProof::Draft(level, car);
    if (!r.clean()) {
      char buf[160];
      std::snprintf(buf, sizeof buf, "car %d %s (%d touches, first near %.1f, %.1f)", car + 1,
                    r.parked ? "parked" : "did not park", r.hits, r.firstTouchAt.x, r.firstTouchAt.z);
      if (why) *why = buf;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 14;
  fs::path out = "assets/levels";
  int threads = 8;
  bool drive = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const std::string v = i + 1 < argc ? argv[i + 1] : "";
    if (a == "--drive") drive = true;
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
    else return std::fprintf(stderr, "usage: levelgen [--seed N] [--out DIR] [--threads N] [--drive]\n"), 2;
  }
  if (drive) threads = 1;
  const int total = LevelGenerator::kModes * LevelGenerator::kLevels;
  std::vector<std::optional<LevelGenerator::Made>> made(static_cast<std::size_t>(total));
  std::atomic<int> next{0};
  std::mutex print;
  const auto t0 = std::chrono::steady_clock::now();
  auto work = [&] {
    for (int j; (j = next++) < total;) {
      const int m = j / LevelGenerator::kLevels, n = j % LevelGenerator::kLevels + 1;
      std::string why;
      const auto s0 = std::chrono::steady_clock::now();
      auto level = LevelGenerator::Make(m, n, seed, &why, drive ? LevelGenerator::Proof(DrivenByEveryCar) : nullptr);
      std::lock_guard<std::mutex> lock(print);
      if (!level) {
        std::fprintf(stderr, "levelgen: %s draw %d: nothing kept after %d tries: %s\n", LevelGenerator::ModeName(m), n,
                     LevelGenerator::kAttempts, why.c_str());
      } else {
        const auto& me = level->level.measures;
        std::printf("%-7s draw %2d  %7.0f ms  tries %2d  expansions %6d  clearance %.2f  path %6.1f m  changes %d  props %d  score %.2f\n",
                    LevelGenerator::ModeName(m), n,
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - s0).count(), level->attempts,
                    level->expansions, me.clearance, me.pathLength,
                    me.directionChanges, me.props, me.score);
      }
      made[static_cast<std::size_t>(j)] = std::move(level);
    }
  };
  std::vector<std::thread> pool;
  for (int i = 0; i < threads; ++i) pool.emplace_back(work);
  for (auto& th : pool) th.join();

  int missing = 0;
  for (int m = 0; m < LevelGenerator::kModes; ++m) {
    std::vector<LevelDesc> levels;
    for (int n = 0; n < LevelGenerator::kLevels; ++n)
      if (auto& l = made[static_cast<std::size_t>(m * LevelGenerator::kLevels + n)]) levels.push_back(l->level);
    missing += LevelGenerator::kLevels - static_cast<int>(levels.size());
    std::stable_sort(levels.begin(), levels.end(),
                     [](const LevelDesc& a, const LevelDesc& b) { return a.measures.score < b.measures.score; });
    fs::create_directories(out / LevelGenerator::ModeName(m));
    for (std::size_t i = 0; i < levels.size(); ++i) {
      levels[i].number = static_cast<int>(i) + 1;
      char name[32];
      std::snprintf(name, sizeof name, "%02d.json", levels[i].number);
      std::ofstream(out / LevelGenerator::ModeName(m) / name, std::ios::binary) << parkade::LevelWriter::Text(levels[i]);
    }
  }
  std::printf("levelgen: %d levels in %.1f s, %d missing\n", total - missing,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), missing);
  return missing ? 1 : 0;
}
