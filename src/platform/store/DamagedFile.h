#pragma once

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace parkade {

// Moves a damaged store file out of the way as "<file>.damaged-<UTC stamp>", with its
// -wal and -shm companions renamed alongside, so the player's data is never deleted and
// can still be recovered by hand. Returns where the file went, or nullopt with *error set.
std::optional<std::filesystem::path> SetAsideDamagedFile(const std::filesystem::path& file,
                                                         std::string* error);

// "20261223T021500Z" for the given moment.
std::string UtcStamp(std::time_t moment);

}  // namespace parkade
