#pragma once
// DataDirLock: one game at a time per data directory. Two games on one directory would each
// hold every key in memory and write back stale sums (one player's reward lost to the other),
// so the game holds this lock for as long as it runs and a second start gives up.
#include <filesystem>
#include <memory>
#include <string>

namespace parkade {

class DataDirLock {
 public:
  // Takes the lock on `dir` (created if missing), without waiting. Null with *error set when
  // another game holds it or the lock file cannot be made.
  static std::unique_ptr<DataDirLock> Acquire(const std::filesystem::path& dir, std::string* error);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

 private:
  explicit DataDirLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace parkade
