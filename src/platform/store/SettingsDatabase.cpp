#include "platform/store/SettingsDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <type_traits>

namespace parkade {
namespace {

using Status = SettingsDatabase::Status;
using OpenResult = SettingsDatabase::OpenResult;

// One row per key; kind says which of the three types the value was written as, so a
// float NaN (which SQLite stores as NULL) still comes back as a float.
// Made in one transaction: a file is never left with the table and without its version.
constexpr char kCreateTable[] =
    "BEGIN;"
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
constexpr char kTableSql[] =
    "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
    "WITHOUT ROWID";
constexpr char kKnownVersion[] = "1";
constexpr char kUpsert[] = "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)";
constexpr char kDelete[] = "DELETE FROM settings WHERE key = ?1";
constexpr char kSelectAll[] = "SELECT key, kind, value FROM settings";
// A second game instance holding the write lock gets this long before a write fails.
constexpr int kBusyTimeoutMs = 2000;

enum Kind : int { kInt = 1, kFloat = 2, kString = 3 };

struct ConnectionCloser {
  void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

struct Failure {
  Status status;
  std::string message;
};
using Step = std::optional<Failure>;  // empty when the step went well

Status Classify(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? Status::kDamaged
                                                                : Status::kUnusable;
}

// A full disk (or a quota, or a file-size limit) shows through SQLite as SQLITE_FULL or as an
// I/O error whose errno says so; the player is told "disk full" either way. SQLite does not
// always keep the errno of a failed write, so the one left by the call is looked at too: call
// this straight after the failing call.
bool DiskFull(sqlite3* db, int rc) {
  const int left = errno;
  if ((rc & 0xff) == SQLITE_FULL) return true;
  if ((rc & 0xff) != SQLITE_IOERR) return false;
  for (const int e : {db ? sqlite3_system_errno(db) : 0, left})
    if (e == ENOSPC || e == EDQUOT || e == EFBIG) return true;
  return false;
}

std::string Explain(sqlite3* db, int rc) {
  if (DiskFull(db, rc)) return "disk full";
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

Failure SqliteFailure(sqlite3* db, int rc) { return {Classify(rc), Explain(db, rc)}; }

OpenResult FailedResult(const Failure& failure) {
  OpenResult result;
  result.status = failure.status;
  result.error = failure.message;
  return result;
}

Step Prepare(sqlite3* db, const char* sql, Statement* out) {
  sqlite3_stmt* raw = nullptr;
  const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out->reset(raw);
  if (rc != SQLITE_OK) return SqliteFailure(db, rc);
  return std::nullopt;
}

Step Exec(sqlite3* db, const char* sql) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return SqliteFailure(db, rc);
  return std::nullopt;
}

// For PRAGMAs and counts: the first column of the first row, "" when there is none.
Step QueryText(sqlite3* db, const char* sql, std::string* out) {
  Statement statement;
  if (auto failure = Prepare(db, sql, &statement)) return failure;
  const int rc = sqlite3_step(statement.get());
  out->clear();
  if (rc == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(statement.get(), 0);
    if (text) out->assign(reinterpret_cast<const char*>(text));
    return std::nullopt;
  }
  if (rc == SQLITE_DONE) return std::nullopt;
  return SqliteFailure(db, rc);
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
  const unsigned char* text = sqlite3_column_text(statement, column);
  const int size = sqlite3_column_bytes(statement, column);
  return text ? std::string(reinterpret_cast<const char*>(text), size) : std::string();
}

// Read-only checks, so a damaged file is not touched before it is set aside. An empty
// database (a brand-new or zero-length file) asks for the table to be created. Anything but
// the game's own table, made the game's own way, at a version this game knows, is some
// other file.
Step Inspect(sqlite3* db, bool* needsTable) {
  std::string result;
  if (auto failure = QueryText(db, "PRAGMA quick_check(1)", &result)) return failure;
  if (result != "ok") return Failure{Status::kDamaged, "quick_check: " + result};
  std::string objects, version;
  if (auto failure = QueryText(db, "SELECT count(*) FROM sqlite_schema", &objects)) return failure;
  if (auto failure = QueryText(db, "PRAGMA user_version", &version)) return failure;
  *needsTable = objects == "0" && version == "0";
  if (*needsTable) return std::nullopt;
  if (auto failure = QueryText(db, "SELECT group_concat(sql, ';') FROM sqlite_schema", &result))
    return failure;
  if (result != kTableSql) return Failure{Status::kDamaged, "it holds tables other than the game's settings"};
  if (version != kKnownVersion)
    return Failure{Status::kDamaged, "its format version " + version + " is not one this game knows"};
  return std::nullopt;
}

// Integers are 32-bit in the game; a wider one written by something else is held at the
// nearest end of that range rather than wrapped round.
int32_t ClampedInt(sqlite3_stmt* row, int column) {
  const sqlite3_int64 v = sqlite3_column_int64(row, column);
  return static_cast<int32_t>(std::clamp<sqlite3_int64>(v, INT32_MIN, INT32_MAX));
}

void AddRow(sqlite3_stmt* row, SettingsMap* values) {
  std::string key = ColumnBytes(row, 0);
  switch (sqlite3_column_int(row, 1)) {
    case kInt:
      values->insert_or_assign(std::move(key), ClampedInt(row, 2));
      break;
    case kFloat:
      values->insert_or_assign(std::move(key),
                               sqlite3_column_type(row, 2) == SQLITE_NULL
                                   ? std::nanf("")
                                   : static_cast<float>(sqlite3_column_double(row, 2)));
      break;
    case kString:
      values->insert_or_assign(std::move(key), ColumnBytes(row, 2));
      break;
    default:
      break;  // a kind from a newer game: leave it to that game
  }
}

Step Load(sqlite3* db, SettingsMap* values) {
  Statement statement;
  if (auto failure = Prepare(db, kSelectAll, &statement)) return failure;
  int rc;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) AddRow(statement.get(), values);
  if (rc != SQLITE_DONE) return SqliteFailure(db, rc);
  return std::nullopt;
}

// No automatic checkpoints: the game runs them at scene loads, where a pause is hidden.
Step Configure(sqlite3* db) {
  return Exec(db,
              "PRAGMA journal_mode = WAL;"
              "PRAGMA synchronous = NORMAL;"
              "PRAGMA wal_autocheckpoint = 0;"
              "PRAGMA journal_size_limit = 1048576;");
}

// Judges a file by its first bytes before SQLite touches it: SQLite would otherwise
// rebuild the -shm and replay a -wal lying beside a file that isn't a database at all.
Step CheckHeader(const std::filesystem::path& file) {
  static const char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;  // missing or unreadable: SQLite creates it or explains
  char header[sizeof kMagic] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return std::nullopt;  // a zero-length file is an empty database
  if (in.gcount() < static_cast<std::streamsize>(sizeof header) ||
      std::memcmp(header, kMagic, sizeof header) != 0)
    return Failure{Status::kDamaged, "not a database file"};
  return std::nullopt;
}

Connection Connect(const std::string& name, int flags, Failure* failure) {
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
  Connection db(raw);
  if (rc != SQLITE_OK) {
    *failure = SqliteFailure(raw, rc);
    return nullptr;
  }
  sqlite3_extended_result_codes(db.get(), 1);
  sqlite3_busy_timeout(db.get(), kBusyTimeoutMs);
  // Closing must never checkpoint into a file that may be damaged; re-enabled once the
  // file has passed its checks.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return db;
}

std::string FileUri(const std::filesystem::path& file, const char* query) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    const bool plain = std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xf];
    }
  }
  return uri + "?" + query;
}

OpenResult ReadOnce(const std::filesystem::path& file, const char* query) {
  if (auto failed = CheckHeader(file)) return FailedResult(*failed);
  const std::string uri = FileUri(file, query);
  Failure failure{Status::kUnusable, ""};
  Connection db = Connect(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &failure);
  if (!db) return FailedResult(failure);
  bool needsTable = false;
  OpenResult result;
  if (auto failed = Inspect(db.get(), &needsTable)) return FailedResult(*failed);
  if (!needsTable) {
    if (auto failed = Load(db.get(), &result.values)) return FailedResult(*failed);
  }
  result.status = Status::kOk;
  return result;
}

}  // namespace

OpenResult SettingsDatabase::Open(const std::filesystem::path& file) {
  if (auto failed = CheckHeader(file)) return FailedResult(*failed);
  Failure failure{Status::kUnusable, ""};
  Connection db = Connect(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &failure);
  if (!db) return FailedResult(failure);
  bool needsTable = false;
  if (auto failed = Inspect(db.get(), &needsTable)) return FailedResult(*failed);
  if (auto failed = Configure(db.get())) return FailedResult(*failed);
  if (needsTable) {
    if (auto failed = Exec(db.get(), kCreateTable)) return FailedResult(*failed);
  }
  OpenResult result;
  if (auto failed = Load(db.get(), &result.values)) return FailedResult(*failed);
  Statement put, erase;
  if (auto failed = Prepare(db.get(), kUpsert, &put)) return FailedResult(*failed);
  if (auto failed = Prepare(db.get(), kDelete, &erase)) return FailedResult(*failed);
  // A healthy file: closing checkpoints it and tidies the WAL away.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  result.status = Status::kOk;
  result.db.reset(new SettingsDatabase(db.release(), put.release(), erase.release()));
  return result;
}

OpenResult SettingsDatabase::ReadWithoutWriting(const std::filesystem::path& file) {
  // mode=ro still reads a WAL left beside the file; immutable=1 is the last resort when
  // the -shm file can be neither opened nor created.
  OpenResult result = ReadOnce(file, "mode=ro");
  if (result.status == Status::kUnusable) result = ReadOnce(file, "immutable=1");
  return result;
}

SettingsDatabase::SettingsDatabase(sqlite3* db, sqlite3_stmt* put, sqlite3_stmt* erase)
    : db_(db), put_(put), erase_(erase) {}

SettingsDatabase::~SettingsDatabase() {
  sqlite3_finalize(put_);
  sqlite3_finalize(erase_);
  sqlite3_close_v2(db_);
}

bool SettingsDatabase::Put(const std::string& key, const SettingsValue& value) {
  sqlite3_bind_text64(put_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>) {
          sqlite3_bind_int(put_, 2, kInt);
          sqlite3_bind_int(put_, 3, v);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_int(put_, 2, kFloat);
          sqlite3_bind_double(put_, 3, v);
        } else {
          sqlite3_bind_int(put_, 2, kString);
          sqlite3_bind_text64(put_, 3, v.data(), v.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
      },
      value);
  return Run(put_);
}

bool SettingsDatabase::Erase(const std::string& key) {
  sqlite3_bind_text64(erase_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
  return Run(erase_);
}

bool SettingsDatabase::Checkpoint() {
  const int rc =
      sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  if (rc == SQLITE_OK) return true;
  lastError_ = Explain(db_, rc);
  return false;
}

bool SettingsDatabase::Run(sqlite3_stmt* statement) {
  const int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) lastError_ = Explain(db_, rc);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

}  // namespace parkade
