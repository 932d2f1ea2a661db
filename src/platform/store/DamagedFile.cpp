#include "platform/store/DamagedFile.h"

#include <system_error>

namespace parkade {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  return fs::path(file.string() + suffix);
}

// Two damaged files within the same second must not overwrite one another.
fs::path FreeAsideName(const fs::path& file) {
  const std::string base = file.string() + ".damaged-" + UtcStamp(std::time(nullptr));
  fs::path candidate = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(candidate, ec)); ++n)
    candidate = base + "-" + std::to_string(n);
  return candidate;
}

}  // namespace

std::string UtcStamp(std::time_t moment) {
  std::tm utc{};
  gmtime_r(&moment, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::optional<fs::path> SetAsideDamagedFile(const fs::path& file, std::string* error) {
  const fs::path aside = FreeAsideName(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    *error = ec.message();
    return std::nullopt;
  }
  // A stale WAL left beside a fresh file would be replayed into it, so failing to move
  // one is as bad as failing to move the file itself.
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!fs::exists(fs::symlink_status(companion, ec))) continue;
    fs::rename(companion, WithSuffix(aside, suffix), ec);
    if (ec) {
      *error = "moving " + companion.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return aside;
}

}  // namespace parkade
