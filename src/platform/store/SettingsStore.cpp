/*
 * Answers reads from a map in memory and copies changes to an SQLite file while one is usable.
 * Opening ends in a writable file, values read without write access, a fresh file after damage, or
 * memory alone. A set or delete changes the map first, and Persist then saves that key from it; a
 * key that could not be saved waits in unsaved_. While db_ is null and reopen_ is set, writes and
 * Checkpoint try the file again, merge its values with the waiting keys and then save those.
 */
#include "platform/store/SettingsStore.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/store/DamagedFile.h"
#include "platform/store/SettingsDatabase.h"

namespace parkade {
namespace {

namespace fs = std::filesystem;
using Status = SettingsDatabase::Status;

constexpr char kFileName[] = "settings.db";

// Not owned: the store must outlive its use here, and its destructor clears the pointer if it
// still names that store.
SettingsStore* gCurrent = nullptr;

// One line each, even when SQLite's own message runs over several.
void Say(std::string line) {
  for (char& c : line)
    if (c == '\n') c = ' ';
  std::fprintf(stderr, "parkade: %s\n", line.c_str());
}

// Null for an absent key and also for one held as another type, since get_if checks the variant's
// type; the getters turn both into their default. The pointer leads into the map, so it must not
// be kept past a change of that key.
template <typename T>
const T* Find(const SettingsMap& values, const std::string& key) {
  const auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

fs::path HomeDir() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  if (entry && entry->pw_dir && *entry->pw_dir) return entry->pw_dir;
  return fs::path();  // nowhere better: relative to the working directory
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::Open(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return MemoryOnly(dataDir / kFileName, "could not create its folder: " + ec.message());
  return OpenFile(dataDir / kFileName);
}

std::unique_ptr<SettingsStore> SettingsStore::OpenInMemory() {
  return std::unique_ptr<SettingsStore>(new SettingsStore({}, nullptr, {}));
}

fs::path SettingsStore::DefaultDataDir() {
  // Relative XDG paths are invalid by the XDG rules and are ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "parkade";
  return HomeDir() / ".local" / "share" / "parkade";
}

// Only damage leads to StartFresh. Other failures must not move the file, because it may hold good
// progress that is merely out of reach for now.
std::unique_ptr<SettingsStore> SettingsStore::OpenFile(const fs::path& file) {
  SettingsDatabase::OpenResult opened = SettingsDatabase::Open(file);
  if (opened.status == Status::kOk)
    return std::unique_ptr<SettingsStore>(
        new SettingsStore(file, std::move(opened.db), std::move(opened.values)));
  if (opened.status == Status::kDamaged) return StartFresh(file, opened.error);
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    std::unique_ptr<SettingsStore> store = MemoryOnly(file, "could not create it: " + opened.error);
    store->reopen_ = true;
    return store;
  }

  // An existing file that can't be opened for writing, typically in a read-only folder:
  // the player's values stay readable and the first write says why it can't be saved.
  SettingsDatabase::OpenResult readable = SettingsDatabase::ReadWithoutWriting(file);
  if (readable.status == Status::kOk) {
    std::unique_ptr<SettingsStore> store(
        new SettingsStore(file, nullptr, std::move(readable.values)));
    // The reason kept is the one from the writable open, since reading worked. Unlike in
    // MemoryOnly nothing is said yet: Persist reports it at the first write, so a session that
    // only reads stays quiet.
    store->unwritableReason_ = opened.error;
    store->reopen_ = true;
    return store;
  }
  if (readable.status == Status::kDamaged) return StartFresh(file, readable.error);
  // Not damaged, only out of reach (its permissions, say): the player's progress stays in it.
  std::unique_ptr<SettingsStore> store =
      MemoryOnly(file, "it cannot be read (" + opened.error + "); it was left as it is");
  store->reopen_ = true;
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::StartFresh(const fs::path& file,
                                                         const std::string& damage) {
  std::string error;
  const std::optional<fs::path> aside = SetAsideDamagedFile(file, &error);
  if (!aside)
    return MemoryOnly(file, "it is damaged (" + damage + ") and could not be moved aside (" +
                                error + "); it was left as it is");
  // Has to come after the move: the path is free now, so Open creates a new file there instead of
  // meeting the damaged one.
  SettingsDatabase::OpenResult fresh = SettingsDatabase::Open(file);
  std::unique_ptr<SettingsStore> store;
  if (fresh.status == Status::kOk) {
    Say("settings store " + file.string() + " was damaged (" + damage + "); moved it to " +
        aside->string() + " and started a fresh one");
    store.reset(new SettingsStore(file, std::move(fresh.db), {}));
  } else {
    store = MemoryOnly(file, "it was damaged (" + damage + ") and was moved to " +
                                 aside->string() + ", but a fresh file could not be opened (" +
                                 fresh.error + ")");
  }
  // Set whether or not the fresh file opened, so WasDamagedAtOpen holds whenever a file was really
  // moved. If the move itself failed, the early return above leaves this empty.
  store->damagedFile_ = *aside;
  return store;
}

std::unique_ptr<SettingsStore> SettingsStore::MemoryOnly(const fs::path& file,
                                                         const std::string& why) {
  Say("settings store " + file.string() + ": " + why +
      "; settings are kept in memory only until it can be used");
  std::unique_ptr<SettingsStore> store(new SettingsStore(file, nullptr, {}));
  store->writeFailureReported_ = true;  // already said, writes have nowhere to go
  return store;
}

SettingsStore::SettingsStore(fs::path file, std::unique_ptr<SettingsDatabase> db,
                             SettingsMap values)
    : file_(std::move(file)), db_(std::move(db)), values_(std::move(values)) {}

SettingsStore::~SettingsStore() {
  if (gCurrent == this) gCurrent = nullptr;
  // Runs while db_ is still alive, giving unsaved keys a last chance to reach the file.
  Checkpoint();
}

int SettingsStore::GetInt(const std::string& key) const {
  const int32_t* value = Find<int32_t>(values_, key);
  return value ? *value : 0;
}

float SettingsStore::GetFloat(const std::string& key) const {
  const float* value = Find<float>(values_, key);
  return value ? *value : 0.0f;
}

std::string SettingsStore::GetString(const std::string& key) const {
  const std::string* value = Find<std::string>(values_, key);
  return value ? *value : std::string();
}

void SettingsStore::SetInt(const std::string& key, int32_t value) { Write(key, value); }

void SettingsStore::SetFloat(const std::string& key, float value) { Write(key, value); }

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  Write(key, value);
}

bool SettingsStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

// Persist finds the key gone from the map and so erases it from the file. An absent key causes no
// disk work.
void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key) != 0) Persist(key);
}

// A key that is absent or of another type counts as 0 and becomes an integer. With 2147483600
// stored, adding 100 stores and returns 2147483647.
int SettingsStore::AddInt(const std::string& key, int delta) {
  const int sum = SaturatingAdd(GetInt(key), delta);
  SetInt(key, sum);
  return sum;
}

std::optional<SettingsValue> SettingsStore::ReadFromDisk(const std::string& key,
                                                         std::string* error) const {
  if (file_.empty()) {
    *error = "the store keeps no file";
    return std::nullopt;
  }
  SettingsDatabase::OpenResult read = SettingsDatabase::ReadWithoutWriting(file_);
  if (read.status != Status::kOk) {
    *error = read.error;
    return std::nullopt;
  }
  const auto it = read.values.find(key);
  // Absence leaves *error untouched, so a caller that must tell it from a failure clears the
  // string beforehand.
  if (it == read.values.end()) return std::nullopt;
  return it->second;
}

void SettingsStore::Checkpoint() {
  if (!db_ && !Reopen()) return;
  RetryUnsaved();
  db_->Checkpoint();
}

void SettingsStore::SetCurrent(SettingsStore* store) { gCurrent = store; }

SettingsStore& SettingsStore::Current() {
  if (gCurrent) return *gCurrent;
  // Built at the first call without a current store and kept until the program ends, so later such
  // calls share its values. They are not carried over to a store set afterwards.
  static const std::unique_ptr<SettingsStore> fallback = [] {
    Say("no settings store was opened; settings are kept in memory only");
    return OpenInMemory();
  }();
  return *fallback;
}

void SettingsStore::Write(const std::string& key, SettingsValue value) {
  values_.insert_or_assign(key, std::move(value));
  Persist(key);
}

void SettingsStore::Persist(const std::string& key) {
  if (!db_) {
    // Queued before Reopen, which would otherwise replace the new value with the one from the
    // file. A store without a file queues nothing.
    if (!file_.empty()) unsaved_.insert(key);
    if (Reopen()) {
      RetryUnsaved();
      return;
    }
    if (!unwritableReason_.empty()) ReportWriteFailure(unwritableReason_);
    return;
  }
  if (Save(key)) {
    if (!unsaved_.empty()) unsaved_.erase(key);
    return;
  }
  unsaved_.insert(key);
  ReportWriteFailure(db_->LastError());
}

// Writes the key's in-memory state (its value, or its absence) to the file.
bool SettingsStore::Save(const std::string& key) {
  const auto it = values_.find(key);
  return it == values_.end() ? db_->Erase(key) : db_->Put(key, it->second);
}

void SettingsStore::ReportWriteFailure(const std::string& why) {
  if (writeFailureReported_) return;
  writeFailureReported_ = true;
  Say("could not save settings to " + file_.string() + " (" + why +
      "); the game goes on with them in memory");
}

// A file that could not be used before may be usable now (space freed, permissions put
// right). Its values are taken, except the keys this session changed meanwhile.
bool SettingsStore::Reopen() {
  if (db_) return true;
  if (!reopen_) return false;
  SettingsDatabase::OpenResult opened = SettingsDatabase::Open(file_);
  if (opened.status != Status::kOk) return false;
  // If the file holds coins 5 and level 2 and this session set coins to 9, the merged map has
  // coins 9 and level 2. A queued key missing from the map was deleted, so it is dropped here too.
  for (const std::string& key : unsaved_) {
    const auto mine = values_.find(key);
    if (mine == values_.end()) opened.values.erase(key);
    else opened.values.insert_or_assign(key, mine->second);
  }
  // The merge changes memory only. The queue stays as it is, and the caller must run RetryUnsaved
  // to write those keys.
  values_ = std::move(opened.values);
  db_ = std::move(opened.db);
  reopen_ = false;
  unwritableReason_.clear();
  writeFailureReported_ = false;
  Say("settings are saved to " + file_.string() + " again");
  return true;
}

// Needs an open db_. Stops at the first failure, keeping that key and those after it queued.
// Several changes to one waiting key cost a single write, since Save takes its latest state.
void SettingsStore::RetryUnsaved() {
  while (!unsaved_.empty()) {
    const auto it = unsaved_.begin();
    if (!Save(*it)) return;
    unsaved_.erase(it);
  }
}

// The sum is formed in 64 bits, where two 32-bit values cannot overflow, and then clamped:
// 2147483647 + 1 gives 2147483648 and comes back as 2147483647.
int SaturatingAdd(int a, int b) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace parkade
