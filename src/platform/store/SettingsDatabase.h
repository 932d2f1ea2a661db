#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/SettingsValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace parkade {

// The settings table inside one SQLite file. Every Put and Erase is a single upsert or
// delete committed before it returns; the file runs in WAL mode with synchronous=NORMAL,
// so a committed write survives the process being killed (a power cut may still lose
// the last few). Checkpoints only happen when asked for, so none lands mid-frame.
class SettingsDatabase {
 public:
  enum class Status {
    kOk,        // open for reading and writing, values loaded
    kDamaged,   // not a database, fails quick_check, or holds some other schema
    kUnusable,  // could not be opened or read for another reason (permissions, I/O, locks)
  };
  struct OpenResult {
    Status status = Status::kUnusable;
    std::unique_ptr<SettingsDatabase> db;  // set for kOk from Open only
    SettingsMap values;                    // the stored settings, for kOk
    std::string error;                     // what went wrong, for the other statuses
  };

  // Opens or creates the file. A damaged file is left exactly as it was found.
  static OpenResult Open(const std::filesystem::path& file);
  // Reads the settings without writing anything, for a file whose folder is read-only
  // (SQLite can't create the -wal/-shm files there). Never returns a db.
  static OpenResult ReadWithoutWriting(const std::filesystem::path& file);

  ~SettingsDatabase();
  SettingsDatabase(const SettingsDatabase&) = delete;
  SettingsDatabase& operator=(const SettingsDatabase&) = delete;

  bool Put(const std::string& key, const SettingsValue& value);
  bool Erase(const std::string& key);
  bool Checkpoint();
  // SQLite's message for the last failed call.
  const std::string& LastError() const { return lastError_; }

 private:
  SettingsDatabase(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* erase);
  bool Run(sqlite3_stmt* statement);

  sqlite3* db_;
  sqlite3_stmt* put_;
  sqlite3_stmt* erase_;
  std::string lastError_;
};

}  // namespace parkade
