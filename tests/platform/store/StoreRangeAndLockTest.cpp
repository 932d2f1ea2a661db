// Integers stay within the game's 32-bit range however they got into the file; the file on
// disk can be read apart from the game's memory; one game at a time holds a data directory.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/store/DataDirLock.h"
#include "platform/store/RawSql.h"
#include "platform/store/SettingsStore.h"
#include "platform/store/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// SQLite integers have 64 bits, so a file can hold more than GetInt can return. 3000000000 must
// read as 2147483647; a plain narrowing cast would give -1294967296.
TEST(StoreRange, IntegersWiderThan32BitsReadAsTheNearestEndOfTheRange) {
  TempDir dir;
  // The temporary store closes at the end of this statement, so RunSql edits a file that nobody
  // holds open.
  SettingsStore::Open(dir.path())->SetInt("Coins", 1);
  RunSql(dir / "settings.db",
         "UPDATE settings SET value = 3000000000 WHERE key = 'Coins';"
         "INSERT INTO settings VALUES('Debt', 1, -3000000000);"
         "INSERT INTO settings VALUES('Huge', 1, 9223372036854775807);");
  auto store = SettingsStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("Coins"), INT32_MAX);
  EXPECT_EQ(store->GetInt("Debt"), INT32_MIN);
  EXPECT_EQ(store->GetInt("Huge"), INT32_MAX);
}

TEST(StoreRange, SumsAreHeldAtTheEndsOfTheRange) {
  struct Case {
    int stored, delta, expected;
  };
  // INT32_MAX - 10 plus 100 would be 2147483737 and is held at 2147483647. The last case mixes
  // signs: its exact sum, -1, fits and must not be clamped.
  const Case cases[] = {
      {100, 35, 135}, {-20, -35, -55}, {INT32_MAX - 10, 100, INT32_MAX},
      {INT32_MIN + 10, -100, INT32_MIN}, {INT32_MAX, INT32_MIN, -1},
  };
  auto store = SettingsStore::OpenInMemory();
  for (const Case& c : cases) {
    store->SetInt("Coins", c.stored);
    EXPECT_EQ(store->AddInt("Coins", c.delta), c.expected) << c.stored << " + " << c.delta;
    // The clamped sum must be stored as well as returned.
    EXPECT_EQ(store->GetInt("Coins"), c.expected);
  }
}

TEST(StoreDisk, ReadsTheFileNotTheGamesMemory) {
  TempDir dir;
  auto store = SettingsStore::Open(dir.path());
  store->SetInt("Coins", 300);
  store->SetFloat("SliderValue", 0.5f);
  std::string error;
  // No checkpoint has run since the write, so the read from disk has to take the write-ahead log
  // into account.
  auto coins = store->ReadFromDisk("Coins", &error);
  ASSERT_TRUE(coins) << error;
  EXPECT_EQ(std::get<int32_t>(*coins), 300);
  EXPECT_EQ(std::get<float>(*store->ReadFromDisk("SliderValue", &error)), 0.5f);
  // A missing key gives no value and leaves the error empty, while a store without a file gives no
  // value and an error; the text is what tells the two apart.
  EXPECT_FALSE(store->ReadFromDisk("Missing", &error));
  EXPECT_EQ(error, "");

  // Changed behind the game's back: memory still says 300, the disk says otherwise.
  RunSql(dir / "settings.db", "UPDATE settings SET value = 7 WHERE key = 'Coins';");
  EXPECT_EQ(store->GetInt("Coins"), 300);
  EXPECT_EQ(std::get<int32_t>(*store->ReadFromDisk("Coins", &error)), 7);

  EXPECT_FALSE(SettingsStore::OpenInMemory()->ReadFromDisk("Coins", &error));
  EXPECT_THAT(error, HasSubstr("no file"));
}

TEST(DataDirLockTest, OneHolderAtATimeAndFreeAgainOnceLetGo) {
  TempDir dir;
  const fs::path data = dir / "data";
  std::string error;
  auto first = DataDirLock::Acquire(data, &error);
  ASSERT_TRUE(first) << error;
  // The second attempt comes from the same process and must still fail, which a lock owned by the
  // process as a whole, such as an fcntl record lock, would not ensure.
  EXPECT_FALSE(DataDirLock::Acquire(data, &error));
  EXPECT_EQ(error, "the game is already running with the data directory " + data.string());
  EXPECT_TRUE(DataDirLock::Acquire(dir / "other", &error)) << "another directory is free";
  first.reset();
  EXPECT_TRUE(DataDirLock::Acquire(data, &error)) << error;
}

}  // namespace
}  // namespace parkade
