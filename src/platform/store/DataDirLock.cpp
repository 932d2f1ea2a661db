#include "platform/store/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace parkade {

namespace {
constexpr char kLockName[] = "parkade.lock";
}

std::unique_ptr<DataDirLock> DataDirLock::Acquire(const std::filesystem::path& dir, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  const std::filesystem::path file = dir / kLockName;
  const int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A folder the game may not write to still holds a store it can read: play on, unlocked.
    if (errno == EACCES || errno == EROFS || errno == ENOTDIR || errno == ENOENT)
      return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
    *error = "cannot make the lock file " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // flock belongs to the open file, so it is let go however the game ends, even when killed.
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int e = errno;
    close(fd);
    *error = e == EWOULDBLOCK ? "the game is already running with the data directory " + dir.string()
                              : "cannot lock the data directory " + dir.string() + ": " + std::strerror(e);
    return nullptr;
  }
  return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace parkade
