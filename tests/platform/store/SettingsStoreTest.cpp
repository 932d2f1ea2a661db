/*
 * Checks what callers may rely on from SettingsStore: typed reads and writes, exact storage of
 * awkward text, when data reaches the main file, where the data directory lies, and which store is
 * current. The semantics table runs each write recipe against an in-memory store, a file store,
 * and a file store closed and reopened, and compares every getter with one expected Reads. The
 * file tests look past the store with RowCount, which queries the database through SQLite itself.
 * Several tests depend on a store being destroyed before the next step, because closing it is what
 * folds the log into settings.db.
 */
#include "platform/store/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <tuple>

#include "platform/store/TempDir.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;

// What the key "Key" reads back as through every getter.
struct Reads {
  bool has;
  int32_t asInt;
  float asFloat;
  std::string asString;
};

struct SemanticsCase {
  const char* name;
  std::function<void(SettingsStore&)> write;
  Reads expected;
};

constexpr float kInf = std::numeric_limits<float>::infinity();

// A value is readable only through the getter of the type last written; the others give their
// defaults without converting. So after SetInt 1234 the reads are 1234, 0.0f and an empty string,
// and the string "42" reads as the integer 0.
const SemanticsCase kSemantics[] = {
    {"Absent", [](SettingsStore&) {}, {false, 0, 0.0f, ""}},
    {"Int", [](SettingsStore& s) { s.SetInt("Key", 1234); }, {true, 1234, 0.0f, ""}},
    {"ZeroIntIsPresent", [](SettingsStore& s) { s.SetInt("Key", 0); }, {true, 0, 0.0f, ""}},
    {"IntMin", [](SettingsStore& s) { s.SetInt("Key", INT32_MIN); }, {true, INT32_MIN, 0.0f, ""}},
    {"IntMax", [](SettingsStore& s) { s.SetInt("Key", INT32_MAX); }, {true, INT32_MAX, 0.0f, ""}},
    {"Float", [](SettingsStore& s) { s.SetFloat("Key", 0.1f); }, {true, 0, 0.1f, ""}},
    {"FloatNegativeZero", [](SettingsStore& s) { s.SetFloat("Key", -0.0f); }, {true, 0, -0.0f, ""}},
    {"FloatSmallestDenormal",
     [](SettingsStore& s) { s.SetFloat("Key", std::numeric_limits<float>::denorm_min()); },
     {true, 0, std::numeric_limits<float>::denorm_min(), ""}},
    {"FloatLargest",
     [](SettingsStore& s) { s.SetFloat("Key", -std::numeric_limits<float>::max()); },
     {true, 0, -std::numeric_limits<float>::max(), ""}},
    {"FloatInfinity", [](SettingsStore& s) { s.SetFloat("Key", -kInf); }, {true, 0, -kInf, ""}},
    {"FloatNaN", [](SettingsStore& s) { s.SetFloat("Key", std::nanf("")); },
     {true, 0, std::nanf(""), ""}},
    {"String", [](SettingsStore& s) { s.SetString("Key", "Sedan"); }, {true, 0, 0.0f, "Sedan"}},
    {"EmptyStringIsPresent", [](SettingsStore& s) { s.SetString("Key", ""); }, {true, 0, 0.0f, ""}},
    {"NumericLookingStringIsNoInt", [](SettingsStore& s) { s.SetString("Key", "42"); },
     {true, 0, 0.0f, "42"}},
    {"IntOverwritten",
     [](SettingsStore& s) {
       s.SetInt("Key", 1);
       s.SetInt("Key", 2);
     },
     {true, 2, 0.0f, ""}},
    {"IntReplacedByString",
     [](SettingsStore& s) {
       // Changing the type must leave nothing of the old value: GetInt gives 0 afterwards, not 5.
       s.SetInt("Key", 5);
       s.SetString("Key", "five");
     },
     {true, 0, 0.0f, "five"}},
    {"StringReplacedByFloat",
     [](SettingsStore& s) {
       s.SetString("Key", "five");
       s.SetFloat("Key", 5.5f);
     },
     {true, 0, 5.5f, ""}},
    {"FloatReplacedByInt",
     [](SettingsStore& s) {
       s.SetFloat("Key", 5.5f);
       s.SetInt("Key", 5);
     },
     {true, 5, 0.0f, ""}},
    {"Deleted",
     [](SettingsStore& s) {
       s.SetInt("Key", 5);
       s.DeleteKey("Key");
     },
     {false, 0, 0.0f, ""}},
    {"DeletingAnAbsentKey", [](SettingsStore& s) { s.DeleteKey("Key"); }, {false, 0, 0.0f, ""}},
    {"WrittenAgainAfterDelete",
     [](SettingsStore& s) {
       s.SetString("Key", "a");
       s.DeleteKey("Key");
       s.SetFloat("Key", 2.5f);
     },
     {true, 0, 2.5f, ""}},
    {"OtherKeysLeftAlone",
     [](SettingsStore& s) {
       s.SetInt("Key", 3);
       s.SetInt("Key2", 9);
       // Keys are case-sensitive, and deleting "Key2" must match the whole key, so "Key" keeps its
       // 3 through both neighbours.
       s.SetString("key", "lower case is another key");
       s.DeleteKey("Key2");
     },
     {true, 3, 0.0f, ""}},
};

void PrintTo(const SemanticsCase& c, std::ostream* out) { *out << c.name; }

// SemanticsName uses these values as indexes into its name array, so a new one needs a name there
// at the same position.
enum class Backing { kMemory, kFile, kFileReopened };

// Plain == would reject NaN against NaN and accept 0.0f for -0.0f. Here two NaNs match whatever
// their payload, a NaN never matches a number, and all else must agree bit for bit, so 0.1f has to
// come back as the very same float.
bool SameFloat(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  return std::memcmp(&a, &b, sizeof a) == 0;  // tells -0.0f from 0.0f
}

class StoreSemantics
    : public testing::TestWithParam<std::tuple<SemanticsCase, Backing>> {};

TEST_P(StoreSemantics, ReadsBackWhatWasWritten) {
  const auto& [c, backing] = GetParam();
  TempDir dir;
  std::unique_ptr<SettingsStore> store =
      backing == Backing::kMemory ? SettingsStore::OpenInMemory() : SettingsStore::Open(dir.path());
  c.write(*store);
  if (backing == Backing::kFileReopened) {
    // The old store must be gone before the file is opened again, so that the values read below
    // come from disk and not from its memory.
    store.reset();
    store = SettingsStore::Open(dir.path());
  }
  EXPECT_EQ(store->HasKey("Key"), c.expected.has);
  EXPECT_EQ(store->GetInt("Key"), c.expected.asInt);
  // The predicate form prints both floats when the check fails, which EXPECT_TRUE around the call
  // would not.
  EXPECT_PRED2(SameFloat, store->GetFloat("Key"), c.expected.asFloat);
  EXPECT_EQ(store->GetString("Key"), c.expected.asString);
  EXPECT_FALSE(store->WasDamagedAtOpen());
}

// Joins both parameters into one test name, such as "IntMin_Reopened"; GoogleTest requires these
// names to be unique.
std::string SemanticsName(const testing::TestParamInfo<StoreSemantics::ParamType>& info) {
  static const char* const kBacking[] = {"Memory", "File", "Reopened"};
  return std::string(std::get<0>(info.param).name) + "_" +
         kBacking[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(AllBackings, StoreSemantics,
                         testing::Combine(testing::ValuesIn(kSemantics),
                                          testing::Values(Backing::kMemory, Backing::kFile,
                                                          Backing::kFileReopened)),
                         SemanticsName);

// Strings that would change the meaning of SQL text if they were ever pasted into it.
const std::string kAwkward[] = {
    "'",
    "''",
    "\"",
    "Robert'); DROP TABLE settings;--",
    "x' OR '1'='1",
    "; DELETE FROM settings; SELECT '",
    "?",
    "?1",
    ":key",
    "@key",
    "$key",
    "%_*",
    "\\'\\\"",
    "\n\r\t",
    "   ",
    "",
    "Üñíçødé 駐車場 🚗",
    std::string("nul\0inside", 10),
    "\xff\xfe not utf-8 \x80",
    std::string(100000, 'L'),
};

// Counts the rows of the settings table without going through the store. The result is -1 if the
// file cannot be opened or the query fails, for instance because the table does not exist, so 0
// always means a table that is there but empty. Opening read-only also keeps a missing file from
// being created.
int64_t RowCount(const fs::path& file) {
  sqlite3* db = nullptr;
  int64_t rows = -1;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* count = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM settings", -1, &count, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(count) == SQLITE_ROW)
      rows = sqlite3_column_int64(count, 0);
    // Has to come before the close, since sqlite3_close refuses while a statement is still alive.
    // On a null statement it does nothing.
    sqlite3_finalize(count);
  }
  // Runs after a failed open too, because SQLite usually hands back a handle even then.
  sqlite3_close(db);
  return rows;
}

TEST(StoreLiterals, KeysAndValuesAreStoredByteForByte) {
  TempDir dir;
  {
    auto store = SettingsStore::Open(dir.path());
    for (const std::string& text : kAwkward) {
      // The same text serves as key and as value, and the next line adds a second row with its
      // length: "?1" is stored under "?1", and 2 under "int:?1".
      store->SetString(text, text);
      store->SetInt("int:" + text, static_cast<int32_t>(text.size()));
    }
  }
  auto store = SettingsStore::Open(dir.path());
  for (const std::string& text : kAwkward) {
    // Cut to 40 bytes so that the 100000-character string does not flood the failure output;
    // PrintToString escapes unprintable bytes.
    SCOPED_TRACE(testing::PrintToString(text.substr(0, 40)));
    // std::string compares length and all bytes, so text cut short at its embedded NUL would fail
    // here.
    EXPECT_EQ(store->GetString(text), text);
    EXPECT_EQ(store->GetInt("int:" + text), static_cast<int32_t>(text.size()));
  }
  // Nothing extra was run: exactly the rows written, none dropped or added.
  EXPECT_EQ(RowCount(dir / "settings.db"), 2 * static_cast<int64_t>(std::size(kAwkward)));
}

TEST(StoreFile, WritesReachTheMainFileOnlyAtACheckpoint) {
  TempDir dir;
  TempDir copies;
  auto store = SettingsStore::Open(dir.path());
  store->SetInt("Coins", 250);
  // A copy of the main file alone, without its WAL, shows what has been checkpointed.
  fs::copy_file(dir / "settings.db", copies / "before.db");
  store->Checkpoint();
  fs::copy_file(dir / "settings.db", copies / "after.db");
  EXPECT_LT(RowCount(copies / "before.db"), 1) << "it may not even hold the table yet";
  EXPECT_EQ(RowCount(copies / "after.db"), 1);

  // Left without an explicit checkpoint, so the second row can only reach the main file through
  // the close.
  store->SetInt("Gems", 3);
  store.reset();
  EXPECT_FALSE(fs::exists(dir / "settings.db-wal")) << "closing folds the WAL back in";
  EXPECT_EQ(RowCount(dir / "settings.db"), 2);
}

TEST(StoreFile, EmptyFileIsAFreshStoreNotDamage) {
  TempDir dir;
  // SQLite itself treats a zero-byte file as an empty database.
  dir.Write("settings.db", "");
  testing::internal::CaptureStderr();
  auto store = SettingsStore::Open(dir.path());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(store->WasDamagedAtOpen());
  store->SetInt("Coins", 1);
  store.reset();
  EXPECT_EQ(SettingsStore::Open(dir.path())->GetInt("Coins"), 1);
}

TEST(StoreFile, OpenCreatesMissingFolders) {
  TempDir dir;
  const fs::path nested = dir / "a/b/parkade";
  SettingsStore::Open(nested)->SetString("Car", "Coupe");
  EXPECT_TRUE(fs::exists(nested / "settings.db"));
  EXPECT_EQ(SettingsStore::Open(nested)->GetString("Car"), "Coupe");
}

// Sets or unsets an environment variable for one test, restoring it afterwards.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied at once, because the setenv below may invalidate the pointer getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  // Empty means the variable was not set before, which the destructor restores differently from
  // one set to an empty string.
  std::optional<std::string> old_;
};

struct DataDirCase {
  const char* name;
  const char* xdgDataHome;  // nullptr: unset
  const char* expected;
};

const DataDirCase kDataDirs[] = {
    {"XdgDataHome", "/srv/xdg", "/srv/xdg/parkade"},
    {"NoXdgFallsBackToHome", nullptr, "/home/driver/.local/share/parkade"},
    {"EmptyXdgFallsBackToHome", "", "/home/driver/.local/share/parkade"},
    {"RelativeXdgIsIgnored", "relative/data", "/home/driver/.local/share/parkade"},
};

void PrintTo(const DataDirCase& c, std::ostream* out) { *out << c.name; }

class StoreDataDir : public testing::TestWithParam<DataDirCase> {};

TEST_P(StoreDataDir, FollowsTheEnvironment) {
  // Both guards must be named locals: a temporary would restore the variable before DefaultDataDir
  // reads it.
  EnvVar home("HOME", "/home/driver");
  EnvVar xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
  EXPECT_EQ(SettingsStore::DefaultDataDir(), fs::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreDataDir, testing::ValuesIn(kDataDirs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreCurrent, IsTheStoreSetUntilItIsDestroyed) {
  // Drops any store set earlier, so the address taken next is that of the fallback.
  SettingsStore::SetCurrent(nullptr);
  SettingsStore& fallback = SettingsStore::Current();
  auto store = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store.get());
  SettingsStore::Current().SetInt("TotalCoins", 40);
  EXPECT_EQ(&SettingsStore::Current(), store.get());
  EXPECT_EQ(store->GetInt("TotalCoins"), 40);

  // If the destructor left the current pointer in place, Current() would return a reference to a
  // dead object.
  store.reset();
  EXPECT_EQ(&SettingsStore::Current(), &fallback) << "a destroyed store must not stay current";
}

}  // namespace
}  // namespace parkade
