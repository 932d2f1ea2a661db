// Settings store costs: a write (committed to a WAL file in /tmp), a read (served from
// memory), opening a store of typical size, and a bare SQLite upsert for comparison.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/store/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using parkade::SettingsStore;

constexpr int kTypicalKeys = 300;       // levels, cars, upgrades and counters
constexpr int kWritesPerCheckpoint = 1024;  // the game checkpoints at scene loads

class BenchDir {
 public:
  BenchDir() {
    std::string pattern = "/tmp/parkade-bench-store-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void FillTypical(SettingsStore& store) {
  for (int i = 0; i < kTypicalKeys; ++i) store.SetInt("Level" + std::to_string(i) + "Stars", 3);
  store.SetInt("TotalCoins", 1500);
  store.SetString("PlayerCar", "Coupe");
}

void BM_SetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = SettingsStore::Open(dir.path());
  FillTypical(*store);
  int32_t coins = 0;
  for (auto _ : state) {
    store->SetInt("TotalCoins", ++coins);
    // Keeps the WAL from growing without bound, as scene loads do in the game.
    if (coins % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      store->Checkpoint();
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
  BenchDir dir;
  auto store = SettingsStore::Open(dir.path());
  FillTypical(*store);
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("TotalCoins"));
}
BENCHMARK(BM_GetInt);

void BM_OpenTypicalStore(benchmark::State& state) {
  BenchDir dir;
  FillTypical(*SettingsStore::Open(dir.path()));
  for (auto _ : state) benchmark::DoNotOptimize(SettingsStore::Open(dir.path()));
}
BENCHMARK(BM_OpenTypicalStore)->Unit(benchmark::kMicrosecond);

// The floor for one committed write: the same upsert through bare SQLite.
void BM_RawSqliteUpsert(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  sqlite3_open((dir.path() / "raw.db").c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0;"
               "CREATE TABLE t(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
               " WITHOUT ROWID;",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO t VALUES('TotalCoins', 1, ?1)", -1, &upsert,
                     nullptr);
  int coins = 0;
  for (auto _ : state) {
    sqlite3_bind_int(upsert, 1, ++coins);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
    if (coins % kWritesPerCheckpoint == 0) {
      state.PauseTiming();
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
      state.ResumeTiming();
    }
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteUpsert);

}  // namespace

BENCHMARK_MAIN();
