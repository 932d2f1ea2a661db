/*
 * Hands SettingsStore::Open a series of settings.db files it cannot use and expects each to be set
 * aside byte for byte, announced in one line on stderr and replaced by an empty, working store.
 * Every damage recipe writes into a fresh TempDir; the parameterised test then snapshots the
 * files, opens the store, compares the snapshot with what lies under the new name, and reopens to
 * see the replacement accepted. Two plain tests cover the edges: a second damaged file must not
 * overwrite the first, and a healthy store must open in silence.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/store/RawSql.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::MatchesRegex;

constexpr int kPageSize = 4096;
// The main file, its write-ahead log and its shared-memory index. SQLite finds the last two by
// appending these suffixes to the database's name, so they have to be renamed along with it.
const char* const kCompanions[] = {"", "-wal", "-shm"};

// The fixed seed gives the same bytes on every run, so a failure can be repeated. Each file gets
// its own seed, so files swapped while being set aside would show up in the comparison.
std::string Garbage(size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& b : bytes) b = static_cast<char>(random());
  return bytes;
}

// A healthy store with enough keys to span several pages, closed cleanly.
void WriteHealthyStore(const TempDir& dir) {
  auto store = SettingsStore::Open(dir.path());
  for (int i = 0; i < 400; ++i) store->SetString("Level" + std::to_string(i), "Unlocked");
  store->SetInt("Coins", 900);
}

struct DamageCase {
  const char* name;
  std::function<void(const TempDir&)> damage;  // leaves a bad settings.db behind
};

const DamageCase kDamage[] = {
    {"GarbageBytes", [](const TempDir& d) { d.Write("settings.db", Garbage(3 * kPageSize, 1)); }},
    {"GarbageWithWalAndShm",
     [](const TempDir& d) {
       d.Write("settings.db", Garbage(kPageSize, 2));
       d.Write("settings.db-wal", Garbage(2 * kPageSize, 3));
       d.Write("settings.db-shm", Garbage(32768, 4));
     }},
    {"TextFile", [](const TempDir& d) { d.Write("settings.db", "Coins=900\nName=Kim\n"); }},
    {"CorruptPage",
     [](const TempDir& d) {
       WriteHealthyStore(d);
       std::string bytes = d.Read("settings.db");
       ASSERT_GT(bytes.size(), 3u * kPageSize);
       // Overwrites bytes 4096 to 12287 and keeps the first 4096, which hold SQLite's header, so
       // the file still looks like a database from its start.
       std::fill(bytes.begin() + kPageSize, bytes.begin() + 3 * kPageSize, '\x5a');
       d.Write("settings.db", bytes);
     }},
    {"Truncated",
     [](const TempDir& d) {
       WriteHealthyStore(d);
       // Keeps 5096 bytes: an intact first page, then a second one cut off after 1000 bytes.
       d.Write("settings.db", d.Read("settings.db").substr(0, kPageSize + 1000));
     }},
    {"ForeignTables",
     [](const TempDir& d) {
       // A perfectly valid SQLite file, so opening it succeeds and only its contents show that it
       // is not a settings store.
       RunSql(d / "settings.db", "CREATE TABLE scores(name TEXT, points INT);"
                                  "INSERT INTO scores VALUES('Kim', 5);");
     }},
    {"SettingsTableWithoutAPrimaryKey",
     [](const TempDir& d) {
       // Without a primary key SQLite would accept two rows for the same key, so matching column
       // names are not enough.
       RunSql(d / "settings.db", "CREATE TABLE settings(key TEXT, kind INTEGER, value);"
                                  "PRAGMA user_version = 1;"
                                  "INSERT INTO settings VALUES('Coins', 1, 900);");
     }},
    {"FormatVersionThisGameDoesNotKnow",
     [](const TempDir& d) {
       WriteHealthyStore(d);
       // The rows stay intact; the version number alone must get this file set aside.
       RunSql(d / "settings.db", "PRAGMA user_version = 7;");
     }},
    {"SettingsTableOfAnotherShape",
     [](const TempDir& d) {
       RunSql(d / "settings.db", "CREATE TABLE settings(name TEXT, value INT);"
                                  "INSERT INTO settings VALUES('Coins', 900);");
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class DamagedStore : public testing::TestWithParam<DamageCase> {};

TEST_P(DamagedStore, IsSetAsideIntactAndTheStoreStartsFresh) {
  TempDir dir;
  GetParam().damage(dir);
  // Has to be filled before Open, which moves the files away. A file that a recipe did not leave
  // behind gets no entry and is not compared.
  std::map<std::string, std::string> before;
  for (const char* suffix : kCompanions)
    if (fs::exists(dir / (std::string("settings.db") + suffix)))
      before[suffix] = dir.Read(std::string("settings.db") + suffix);

  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open(dir.path());
  const std::string said = testing::internal::GetCapturedStderr();

  ASSERT_TRUE(store->WasDamagedAtOpen());
  const fs::path aside = store->DamagedFilePath();
  EXPECT_EQ(aside.parent_path(), dir.path());
  EXPECT_THAT(aside.filename().string(),
              MatchesRegex("settings\\.db\\.damaged-[0-9]{8}T[0-9]{6}Z"));
  for (const auto& [suffix, bytes] : before)
    EXPECT_TRUE(dir.Read(aside.string() + suffix) == bytes)
        << "settings.db" << suffix << " changed when set aside (" << bytes.size()
        << " bytes before)";
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_THAT(said, HasSubstr(aside.string()));
  EXPECT_FALSE(store->HasKey("Coins"));

  // The fresh file is a working store and is not taken for damage next time.
  store->SetInt("Coins", 5);
  // Closes the first store before the second opens; assigning directly would have both open on the
  // same file for a moment.
  store.reset();
  store = SettingsStore::Open(dir.path());
  EXPECT_FALSE(store->WasDamagedAtOpen());
  EXPECT_EQ(store->GetInt("Coins"), 5);
  EXPECT_TRUE(dir.Read(aside) == before[""]) << "reopening must leave the damaged file alone";
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedStore, testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DamagedStoreRepeat, DamageTwiceInOneSecondKeepsBothFiles) {
  TempDir dir;
  dir.Write("settings.db", "first damaged file");
  testing::internal::CaptureStderr();
  // The temporary store is destroyed at the end of this statement, so the file is closed before
  // the next Write replaces it.
  const fs::path first = SettingsStore::Open(dir.path())->DamagedFilePath();
  dir.Write("settings.db", "second damaged file");
  const fs::path second = SettingsStore::Open(dir.path())->DamagedFilePath();
  testing::internal::GetCapturedStderr();

  // The timestamp in the name counts whole seconds, so two quick opens can arrive at the same name
  // and the store has to tell them apart.
  EXPECT_NE(first, second);
  EXPECT_EQ(dir.Read(first), "first damaged file");
  EXPECT_EQ(dir.Read(second), "second damaged file");
}

TEST(DamagedStoreRepeat, HealthyStoreIsNotFlagged) {
  TempDir dir;
  WriteHealthyStore(dir);
  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open(dir.path());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(store->WasDamagedAtOpen());
  EXPECT_EQ(store->DamagedFilePath(), fs::path());
  EXPECT_EQ(store->GetInt("Coins"), 900);
}

}  // namespace
}  // namespace parkade
