#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/store/SettingsValue.h"

namespace parkade {

class SettingsDatabase;

// The player's persistent settings and progress: int, float and string values by key.
//
// Reads come from memory (the whole file is loaded at open). Every write goes to memory
// and is committed to <dataDir>/settings.db before it returns, so killing the game never
// loses it. When the file can't be written (disk full, read-only folder or file) the
// failure is reported once on stderr, the game keeps running on the in-memory values and
// the unsaved keys are retried at the next write and at every Checkpoint; a file that could
// not be opened at all (a full disk at launch, a file the game may not read) is opened
// again at those moments, and what this session wrote is saved into it. A damaged file is
// moved aside, never deleted, and the store starts on a fresh one; a file the game may not
// read is not damaged and is left where it is.
//
// Integers are 32-bit: a wider one in the file reads as the nearest end of that range, and
// AddInt holds a sum there instead of wrapping round.
//
// Used from the game thread only.
class SettingsStore {
 public:
  // Opens (creating if missing) <dataDir>/settings.db; dataDir is created if missing.
  // Never fails: when no file can be used the store keeps its values in memory only.
  static std::unique_ptr<SettingsStore> Open(const std::filesystem::path& dataDir);
  // A store that never touches the disk, for tests and tools.
  static std::unique_ptr<SettingsStore> OpenInMemory();
  // $XDG_DATA_HOME/parkade, else $HOME/.local/share/parkade.
  static std::filesystem::path DefaultDataDir();

  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // A key absent, or written with another type, reads as 0, 0.0f or "".
  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key) const;
  // Writing a key with another type replaces its old value.
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Reads the key, adds `delta` and writes the sum, held within the 32-bit range; returns it.
  int AddInt(const std::string& key, int delta);

  // The key as the file on disk holds it now, read through a connection of its own (for
  // checking that a write reached the disk); nullopt when absent, *error set when the file
  // could not be read or the store has none.
  std::optional<SettingsValue> ReadFromDisk(const std::string& key, std::string* error) const;

  // True when a damaged file was set aside at open; DamagedFilePath says where it went.
  bool WasDamagedAtOpen() const { return !damagedFile_.empty(); }
  std::filesystem::path DamagedFilePath() const { return damagedFile_; }

  // Folds the WAL back into the file (a passive checkpoint) and retries unsaved keys.
  // The game calls it at scene loads; closing the store does the same.
  void Checkpoint();

  // The store the game reads through SettingsStore::Current(). A destroyed store stops
  // being current. With none set, Current() is a memory-only store (said once on stderr).
  static void SetCurrent(SettingsStore* store);
  static SettingsStore& Current();

 private:
  SettingsStore(std::filesystem::path file, std::unique_ptr<SettingsDatabase> db,
                SettingsMap values);
  static std::unique_ptr<SettingsStore> OpenFile(const std::filesystem::path& file);
  static std::unique_ptr<SettingsStore> StartFresh(const std::filesystem::path& file,
                                                   const std::string& damage);
  static std::unique_ptr<SettingsStore> MemoryOnly(const std::filesystem::path& file,
                                                   const std::string& why);

  void Write(const std::string& key, SettingsValue value);
  void Persist(const std::string& key);
  bool Save(const std::string& key);
  void ReportWriteFailure(const std::string& why);
  void RetryUnsaved();
  bool Reopen();

  std::filesystem::path file_;  // empty for a memory-only store
  std::unique_ptr<SettingsDatabase> db_;
  SettingsMap values_;
  std::set<std::string> unsaved_;  // keys whose latest change has not reached the file
  std::string unwritableReason_;   // why file_ can't be written when there is no db_
  bool writeFailureReported_ = false;
  bool reopen_ = false;  // no db_ yet for a file that may become usable: keep trying
  std::filesystem::path damagedFile_;
};

// a + b held within the 32-bit range, for sums of stored integers (coins, level numbers).
int SaturatingAdd(int a, int b);

}  // namespace parkade
