// levelgen: writes the parking levels, assets/levels/<mode>/NN.json, from a seed. The same
// seed writes the same bytes. Each mode's fifty levels are drawn along its curve, then
// numbered by their measured difficulty, so the numbers a player meets rise with it.
//
//   levelgen [--seed N] [--out DIR] [--threads N] [--drive]
//
// --drive also has the autopilot drive every drawn level with each of the ten cars in the
// game's physics, and draws again where one of them touches anything or does not park; it
// runs on one thread (the game is one per process).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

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

void Report(int m, int n, const std::optional<LevelGenerator::Made>& made, double ms, const std::string& why) {
  if (!made) {
    std::fprintf(stderr, "levelgen: %s draw %d: nothing kept after %d tries: %s\n", LevelGenerator::ModeName(m), n,
                 LevelGenerator::kAttempts, why.c_str());
    return;
  }
  const auto& me = made->level.measures;
  std::printf("%-7s draw %2d  %7.0f ms  tries %2d  expansions %6d  clearance %.2f  path %6.1f m  changes %d  props %d  score %.2f\n",
              LevelGenerator::ModeName(m), n, ms, made->attempts, made->expansions, me.clearance, me.pathLength,
              me.directionChanges, me.props, me.score);
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 14;
  fs::path out = "assets/levels";
  int threads = 8;
  bool drive = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--drive") drive = true;
    else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--threads" && i + 1 < argc) threads = std::max(1, std::atoi(argv[++i]));
    else return std::fprintf(stderr, "usage: levelgen [--seed N] [--out DIR] [--threads N] [--drive]\n"), 2;
  }
  const auto t0 = std::chrono::steady_clock::now();
  const auto modes = LevelGenerator::MakeAll(seed, threads, drive ? LevelGenerator::Proof(DrivenByEveryCar) : nullptr, Report);
  int written = 0;
  for (int m = 0; m < LevelGenerator::kModes; ++m) {
    fs::create_directories(out / LevelGenerator::ModeName(m));
    for (const LevelDesc& l : modes[static_cast<std::size_t>(m)]) {
      char name[32];
      std::snprintf(name, sizeof name, "%02d.json", l.number);
      std::ofstream(out / LevelGenerator::ModeName(m) / name, std::ios::binary) << parkade::LevelWriter::Text(l);
      ++written;
    }
  }
  const int total = LevelGenerator::kModes * LevelGenerator::kLevels;
  std::printf("levelgen: %d levels in %.1f s, %d missing\n", written,
              std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(), total - written);
  return written == total ? 0 : 1;
}
